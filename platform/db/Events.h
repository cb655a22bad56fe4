#pragma once
#include "platform/db/Connection.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace db {

// Listens for up to fifteen events; deliveries reach the receiver's thread as signals.
class EventListener : public QObject {
    Q_OBJECT
public:
    // The listener attaches its own connection, so it never competes with the caller's statements.
    EventListener(const ConnectParams& params, const QStringList& names, QObject* parent = nullptr);
    ~EventListener() override;
    void start();
    void stop();
    bool isRunning() const;
    // Running and still registered: false once the listener's connection is lost.
    bool isListening() const;
    const QStringList& names() const { return names_; }

    // The clock of `received` below (steady, nanoseconds): a reader that started after an
    // event was received already sees the commit that posted it.
    static qint64 clock();

signals:
    // `received`: when the delivery reached the listener (clock()), always after the commit.
    void eventPosted(const QString& name, int count, qint64 received);

private:
    struct State;
    QStringList names_;
    ConnectParams params_;
    std::shared_ptr<State> state_;
};

}  // namespace db
