#pragma once
// One running copy of a program per logged-on user: a lock file decides which copy runs, a local
// socket of the same name carries the short message a second copy sends to the running one.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace os {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the instance name, made per user by userScopedName.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The name with the user's id appended, so that copies of different users do not meet.
    static QString userScopedName(const QString& name);

    // True when this is the first copy: it then holds the lock and listens for messages until
    // release() or destruction. False when another copy runs.
    bool acquire();
    void release();
    bool isHeld() const { return lock_ != nullptr; }

    // Sends a message to the running copy; true when it was delivered.
    bool send(const QString& message, int timeoutMs = 2000) const;

signals:
    void messageReceived(const QString& message);

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

}  // namespace os
