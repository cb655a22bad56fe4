// Runs one statement against a database in its own process and commits it:
//   wiru_test_sql DATABASE ACCOUNT_FILE|- STATEMENT
// Tests use it as "another workstation".
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "tests/support/QuietExit.h"

#include <QCoreApplication>

#include <ibase.h>

#include <cstdio>

namespace {
int run(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: wiru_test_sql DATABASE ACCOUNT_FILE|- STATEMENT\n");
        return 2;
    }
    try {
        db::useSuiteConfig();
        const QString account = QString::fromUtf8(argv[2]);
        db::ConnectParams params = db::connectParams(QString::fromUtf8(argv[1]), account == "-" ? QString() : account);
        if (params.user.isEmpty()) params.user = "SYSDBA";
        db::Connection connection;
        connection.attach(params);
        db::Transaction transaction(connection);
        db::Query query(connection, transaction);
        query.setSql(QString::fromUtf8(argv[3]));
        query.execute();
        transaction.commit();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        fb_shutdown(0, fb_shutrsn_app_stopped);
        return 1;
    }
    // Stop the engine's threads before exit destroys what they use.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return 0;
}
}  // namespace

int main(int argc, char** argv) { return wiru_test::quiet_exit(run(argc, argv)); }
