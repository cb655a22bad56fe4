/*
 * Cuts SQL text into typed spans in one pass from left to right, without parsing the grammar. The
 * spans follow each other with no gaps or overlaps, so joining them gives the text back. Replacing
 * placeholders and splitting scripts both build on that pass and copy the pieces that do not
 * concern them unchanged.
 */
#include "platform/db/SqlScanner.h"

namespace db::sql {

namespace {
bool nameStart(QChar c) { return c.isLetter() || c == '_'; }
bool namePart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }
}  // namespace

std::vector<Span> scan(const QString& text, const ScanOptions& options) {
    std::vector<Span> out;
    const int n = int(text.size());
    const QString& term = options.terminator;
    int plain = 0;  // start of the pending run of plain text
    // Closes the pending plain run before a special piece: in "A = :ID" the placeholder at 4 first
    // pushes Text with start 0 and length 4, then itself with length 3.
    auto add = [&](Piece kind, int start, int end) {
        if (plain < start) out.push_back({Piece::Text, plain, start - plain});
        out.push_back({kind, start, end - start});
        plain = end;
    };
    for (int i = 0; i < n;) {
        const QChar c = text[i];
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n) {
                // A doubled quote stands for one quote inside the literal, so 'it''s' stays one
                // span.
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end of the text, and min keeps the span inside it.
            const int end = std::min(j + 1, n);
            add(Piece::Quoted, i, end);
            i = end;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            int j = int(text.indexOf('\n', i));
            if (j < 0) j = n;
            add(Piece::Comment, i, j);
            i = j;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            int j = int(text.indexOf("*/", i + 2));
            j = j < 0 ? n : j + 2;
            add(Piece::Comment, i, j);
            i = j;
        } else if (!term.isEmpty() && QStringView(text).mid(i).startsWith(term)) {
            add(Piece::Terminator, i, i + int(term.size()));
            i += int(term.size());
        } else if (options.placeholders && c == ':' && i + 1 < n && nameStart(text[i + 1])) {
            int j = i + 1;
            while (j < n && namePart(text[j])) ++j;
            add(Piece::Placeholder, i, j);
            i = j;
        } else {
            ++i;
        }
    }
    if (plain < n) out.push_back({Piece::Text, plain, n - plain});
    return out;
}

// Tests only the start of the trimmed text. The blank in "SET " keeps longer words that begin with
// SET from matching.
bool isDdl(const QString& sql) {
    static const char* const heads[] = {"CREATE", "ALTER",  "RECREATE", "DROP",          "DECLARE",
                                        "GRANT",  "REVOKE", "COMMENT",  "EXECUTE BLOCK", "SET "};
    const QString s = sql.trimmed().toUpper();
    for (const char* h : heads)
        if (s.startsWith(QLatin1String(h))) return true;
    return false;
}

QString positionalParameters(const QString& sql, std::vector<QString>& names) {
    names.clear();
    if (isDdl(sql)) return sql;
    QString out;
    out.reserve(sql.size());
    for (const Span& s : scan(sql, {})) {
        if (s.kind == Piece::Placeholder) {
            // A name used twice is listed twice, one entry for each '?': ":A + :a" gives "? + ?"
            // with the names A, A.
            names.push_back(sql.mid(s.start + 1, s.length - 1).toUpper());
            out += '?';
        } else {
            out += QStringView(sql).mid(s.start, s.length);
        }
    }
    return out;
}

QStringList splitStatements(const QString& script, const QString& terminator) {
    QStringList out;
    QString current;
    bool substance = false;  // something besides comments and blanks
    auto flush = [&] {
        if (substance) out << current.trimmed();
        current.clear();
        substance = false;
    };
    ScanOptions options;
    options.placeholders = false;
    options.terminator = terminator;
    for (const Span& s : scan(script, options)) {
        const QStringView piece = QStringView(script).mid(s.start, s.length);
        switch (s.kind) {
        case Piece::Terminator: flush(); break;
        case Piece::Comment: current += piece; break;
        case Piece::Text:
            current += piece;
            if (!piece.trimmed().isEmpty()) substance = true;
            break;
        default:
            current += piece;
            substance = true;
            break;
        }
    }
    flush();
    return out;
}

}  // namespace db::sql
