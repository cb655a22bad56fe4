#pragma once
// The service manager of a Firebird server or of the embedded engine: backup and restore requests
// and their output. The tools open no database connection; the server does the work.
#include <QByteArray>
#include <QString>

#include <functional>

namespace db {

// Where the service manager is and the account it is attached with. An empty host is the
// embedded engine of this process (a local file needs no password); without a user name it is
// attached under the suite's account (kSuiteAccount).
struct ServiceParams {
    QString host;  // "", "srv" or "127.0.0.1/3050"
    QString user;
    QString password;
};

struct BackupRequest {
    QString database;    // as the server reads it
    QString backupFile;  // the one backup file
    qint64 length = 0;   // its largest size in bytes; 0 gives none
    unsigned options = 0;
    bool verbose = true;
};

struct RestoreRequest {
    QString backupFile;
    QString database;   // the one database file
    qint64 length = 0;  // its length in pages; 0 gives none
    int pageSize = 0;
    int buffers = 0;
    unsigned options = 0;
    bool verbose = true;
};

// Option bits of the requests (the client library's values).
namespace svc {
constexpr unsigned kBackupIgnoreLimbo = 0x02;
constexpr unsigned kBackupNonTransportable = 0x20;
constexpr unsigned kRestoreReplace = 0x1000;
constexpr unsigned kRestoreCreate = 0x2000;
}  // namespace svc

// The request blocks as the service manager takes them (file names in the local 8-bit encoding).
QByteArray backupRequestBlock(const BackupRequest& request);
QByteArray restoreRequestBlock(const RestoreRequest& request);

class ServiceManager {
public:
    ServiceManager() = default;
    ~ServiceManager();
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    // db::Error with the client library's text when the manager cannot be reached.
    void attach(const ServiceParams& params);
    bool attached() const { return handle_ != 0; }
    // Sends one request block; db::Error when the manager refuses it.
    void start(const QByteArray& request);
    // Reads the service's output line by line to its end; db::Error when the service ended in
    // failure (the failure comes with the end of the output, not with the request).
    void readToEnd(const std::function<void(const QString& line)>& onLine = {});
    void detach() noexcept;

private:
    unsigned int handle_ = 0;
};

}  // namespace db
