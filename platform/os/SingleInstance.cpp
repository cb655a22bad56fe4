/*
 * Lets one copy of a program hold a lock file and take messages from later copies over a local
 * socket. acquire gets the lock before it touches the socket, and release closes the socket before
 * it gives up the lock. Incoming text is gathered per connection and emitted as one signal when
 * the sender disconnects, so receiving needs a running event loop.
 */
#include "platform/os/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

#include <unistd.h>

namespace os {

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The sender writes its message and closes; the message is what arrived by then.
            auto buffer = std::make_shared<QByteArray>();
            // Text may arrive in pieces; decoding waits for the end, so a UTF-8 character split
            // between two reads stays whole.
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] { *buffer += socket->readAll(); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                if (!buffer->isEmpty()) emit messageReceived(QString::fromUtf8(*buffer));
            });
        }
    });
}

SingleInstance::~SingleInstance() { release(); }

QString SingleInstance::userScopedName(const QString& name) {
    return name + QLatin1Char('-') + QString::number(::getuid());
}

bool SingleInstance::acquire() {
    if (lock_) return true;
    auto lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);  // the lock of a copy that died is taken over
    if (!lock->tryLock(0)) return false;
    // Must stay behind the lock: a copy without it would remove the socket of the running one.
    QLocalServer::removeServer(name_);  // a socket left by a copy that died
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    lock_ = std::move(lock);
    return true;
}

void SingleInstance::release() {
    if (!lock_) return;
    server_.close();
    lock_->unlock();
    lock_.reset();
}

bool SingleInstance::send(const QString& message, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(message.toUtf8());
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    // True means the bytes were written to the socket; the receiver sends no confirmation.
    return written;
}

}  // namespace os
