#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace db::sql {

// The pieces of an SQL text: quoted strings and identifiers, comments, ":NAME" placeholders
// and statement terminators are told apart from the rest, so that neither a placeholder nor a
// terminator is ever found inside a literal or a comment.
enum class Piece { Text, Quoted, Comment, Placeholder, Terminator };

struct Span {
    Piece kind;
    int start;
    int length;
};

struct ScanOptions {
    bool placeholders = true;  // ":NAME" outside literals and comments
    QString terminator;        // empty: no terminators
};

std::vector<Span> scan(const QString& text, const ScanOptions& options);

// True for statements whose ":NAME" are variables of the statement itself (DDL, PSQL blocks).
bool isDdl(const QString& sql);

// The statement with every placeholder replaced by '?', and the names (upper case) in order.
QString positionalParameters(const QString& sql, std::vector<QString>& names);

// The statements between terminators; statements holding only comments and blanks are dropped.
QStringList splitStatements(const QString& script, const QString& terminator);

}  // namespace db::sql
