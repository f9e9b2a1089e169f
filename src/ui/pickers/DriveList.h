#pragma once

#include <QComboBox>

// The drive list of the folder pickers. On systems without drive letters it lists the mounted
// volumes by their root paths.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // Root path of the chosen volume.
    QString drive() const;
    // Chooses the volume that holds path (the longest matching root). False, and the choice
    // unchanged, when no listed volume holds it.
    bool setDrive(const QString &path);

Q_SIGNALS:
    // The user or setDrive chose another volume.
    void driveChanged(const QString &root);
};
