#pragma once
// A device in memory that takes bytes up to a capacity and refuses every write after that, as a full disk
// does: writers must report the loss rather than pass it for a whole file.
#include <QByteArray>
#include <QIODevice>

class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }
    const QByteArray& Written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (written_.size() + size > capacity_)
            return -1;
        written_.append(data, size);
        return size;
    }

private:
    qint64 capacity_;
    QByteArray written_;
};
