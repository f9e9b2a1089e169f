#include "ui/pickers/DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DriveList::choose);
    setVolumes(Drives::mounted());
}

void DriveList::setVolumes(const QList<Drives::Volume> &volumes)
{
    volumes_ = volumes;
    const QSignalBlocker blocker(this);
    clear();
    for (const Drives::Volume &volume : volumes_) {
        const QString text = volume.name.isEmpty()
            ? volume.root
            : volume.root + QStringLiteral(" [") + volume.name + QLatin1Char(']');
        addItem(text, volume.root);
    }
    const QString current = Drives::rootOf(volumes_, QDir::currentPath());
    const int index = current.isEmpty() ? (volumes_.isEmpty() ? -1 : 0) : findData(current);
    setCurrentIndex(index);
    chosen_ = index;
}

QString DriveList::drive() const
{
    return chosen_ >= 0 && chosen_ < volumes_.size() ? volumes_.at(chosen_).root : QString();
}

bool DriveList::setDrive(const QString &path)
{
    const QString root = Drives::rootOf(volumes_, path);
    const int index = root.isEmpty() ? -1 : findData(root);
    if (index < 0 || !volumes_.at(index).ready || !isReadable(root))
        return false;
    choose(index);
    return true;
}

bool DriveList::isReadable(const QString &root)
{
    const QFileInfo info(root);
    return info.isDir() && info.isReadable();
}

void DriveList::choose(int index)
{
    if (index < 0 || index >= volumes_.size())
        return;
    const Drives::Volume &volume = volumes_.at(index);
    if (!volume.ready || !isReadable(volume.root)) {
        // Nothing to read there: the list goes back to the volume it had.
        const QSignalBlocker blocker(this);
        setCurrentIndex(chosen_);
        return;
    }
    if (currentIndex() != index) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    if (index == chosen_)
        return;
    chosen_ = index;
    Q_EMIT driveChanged(volume.root);
}
