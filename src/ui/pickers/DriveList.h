#pragma once

#include "platform/Drives.h"

#include <QComboBox>
#include <QList>

// The drive list of the folder pickers. On systems without drive letters it lists the mounted
// volumes by their root paths. A volume that cannot be read (no medium, no access) is never
// chosen: the list keeps the volume it had.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Lists the mounted volumes and chooses the one of the current directory.
    explicit DriveList(QWidget *parent = nullptr);

    // Replaces the listed volumes (a refresh, or a fixed set under test) and chooses the one
    // that holds the current directory, else the first.
    void setVolumes(const QList<Drives::Volume> &volumes);
    const QList<Drives::Volume> &volumes() const { return volumes_; }

    // Root path of the chosen volume.
    QString drive() const;
    // Chooses the volume that holds path (the longest matching root). False, and the choice
    // unchanged, when no listed volume holds it or that volume cannot be read.
    bool setDrive(const QString &path);

Q_SIGNALS:
    // The user or setDrive chose another volume.
    void driveChanged(const QString &root);

private:
    void choose(int index);
    static bool isReadable(const QString &root);

    QList<Drives::Volume> volumes_;
    int chosen_ = -1;
};
