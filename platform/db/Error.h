#pragma once
#include <QString>

#include <stdexcept>

namespace db {

// A database failure with the server's message and codes.
class Error : public std::runtime_error {
public:
    Error(const QString& message, long sqlcode = 0, long gdscode = 0);
    QString message() const { return message_; }
    long sqlcode() const { return sqlcode_; }
    long gdscode() const { return gdscode_; }
    // The connection to the database is gone (network failure, server shut down, attachment
    // ended): the statement may succeed after Connection::reattach().
    bool connectionLost() const;
    // Another transaction holds the row or changed it first (lock conflict, deadlock, update
    // conflict): the work may succeed when tried again.
    bool lockConflict() const;

private:
    QString message_;
    long sqlcode_;
    long gdscode_;
};

}  // namespace db
