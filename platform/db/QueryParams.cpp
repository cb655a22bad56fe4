// Binding the named parameters of a query.
#include "platform/db/ClientApi.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1250.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <ctime>

namespace db {
using namespace client;

namespace {

// The length also has to fit sqllen, a short that ends at 32,767.
constexpr int kMaxText = 32765;  // bytes of a CHAR/VARCHAR parameter

// Copies the value into storage and points the descriptor at the copy, so x may be a temporary.
// The type set here replaces the one the server described, and the server converts the value to
// the type it needs.
template <typename T>
void put(std::vector<QByteArray>& storage, XSQLVAR& v, short type, const T& x, short scale = 0) {
    storage.emplace_back(reinterpret_cast<const char*>(&x), int(sizeof x));
    v.sqltype = short(type | 1);
    v.sqlscale = scale;
    v.sqllen = short(sizeof x);
    // The pointer survives growth of the vector: a moved QByteArray takes its heap buffer along.
    v.sqldata = storage.back().data();
}

// Sends the text as a CHAR of exactly its own length, whatever type the placeholder has. The limit
// is checked after conversion, because it counts bytes in Windows-1250.
void putText(std::vector<QByteArray>& storage, XSQLVAR& v, const QString& name, const QString& s) {
    const QByteArray bytes = storableText(s);
    if (bytes.size() > kMaxText)
        throw Error(QString("Tekst parametru %1 jest za długi (%2 bajtów, najwyżej %3).")
                        .arg(name)
                        .arg(bytes.size())
                        .arg(kMaxText));
    storage.push_back(bytes);
    v.sqltype = SQL_TEXT | 1;
    v.sqlsubtype = kCharsetWin1250;
    v.sqlscale = 0;
    v.sqllen = short(bytes.size());
    v.sqldata = storage.back().data();
}

// An exact value into the parameter's own type and scale.
void putDecimal(std::vector<QByteArray>& storage, XSQLVAR& v, const QString& name, const Decimal& d) {
    const short described = short(v.sqltype & ~1);
    switch (described) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const int scale = v.sqlscale < 0 ? -v.sqlscale : 0;
        const qint64 units = d.rescaled(scale).units;
        // 0 stands for no check, as units is itself 64 bits wide. For a SMALLINT with two
        // decimals, 327.68 becomes 32768 units, one above the limit, and is refused here with the
        // parameter's name.
        const qint64 limit = described == SQL_SHORT ? 0x7FFF : described == SQL_LONG ? 0x7FFFFFFF : 0;
        if (limit && (units > limit || units < -limit - 1))
            throw Error(QString("Wartość %1 parametru %2 przekracza zakres pola.").arg(d.toString(), name));
        // Sent as 64 bits even for a narrower parameter; the scale goes along, so the server sees
        // the same number.
        put(storage, v, SQL_INT64, units, short(-scale));
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: put(storage, v, SQL_DOUBLE, d.toDouble()); break;
    default: putText(storage, v, name, d.toString()); break;
    }
}

}  // namespace

void Query::clearBindings() { params_.clear(); }

// Binding a name again replaces its value, so params_ holds one entry per name. Names are put in
// upper case because bindInput() compares them exactly with those in paramOrder_.
void Query::bind(const QString& name, const QVariant& value) {
    if (value.userType() == qMetaTypeId<Blob>()) {
        bindBlob(name, value.value<Blob>().text);
        return;
    }
    const QString key = name.toUpper();
    for (auto& p : params_)
        if (p.name == key) {
            p.value = value;
            p.blob = false;
            return;
        }
    params_.push_back({key, value, false});
}

// The blob flag makes bindInput() write a blob even where the server describes the parameter as
// another type.
void Query::bindBlob(const QString& name, const QString& text) {
    const QString key = name.toUpper();
    for (auto& p : params_)
        if (p.name == key) {
            p.value = text;
            p.blob = true;
            return;
        }
    params_.push_back({key, text, true});
}

void Query::bind(const Params& params) {
    for (const auto& [name, value] : params) bind(name, value);
}

// Fills a descriptor that isc_dsql_describe_bind has already described. It needs a started
// transaction, because blobs are written on the way.
void Query::bindInput(void* sqldaPtr, std::vector<QByteArray>& storage) {
    auto* in = static_cast<XSQLDA*>(sqldaPtr);
    auto* dbh = static_cast<isc_db_handle*>(connection_.handle());
    auto* trh = static_cast<isc_tr_handle*>(transaction_.handle());
    // Static because the descriptor keeps pointers to these flags, and they are read by the
    // execute after this function has returned.
    static short nullFlag = -1;
    static short notNull = 0;
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        const QString& name = paramOrder_.at(i);
        const Param* param = nullptr;
        for (const auto& p : params_)
            if (p.name == name) param = &p;
        // An unbound parameter is an error and does not turn into NULL. A bound name that the
        // statement does not use is simply passed over.
        if (!param) throw Error(QString("Brak wartości parametru %1").arg(name));
        const QVariant& value = param->value;
        const short described = short(v.sqltype & ~1);
        if (value.isNull() || !value.isValid()) {
            v.sqltype = short(described | 1);
            // A NULL keeps the described type and still gets a zeroed buffer; the 8 extra bytes
            // leave room for the length prefix of a VARCHAR.
            storage.emplace_back(QByteArray(v.sqllen + 8, '\0'));
            v.sqldata = storage.back().data();
            v.sqlind = &nullFlag;
            continue;
        }
        v.sqlind = &notNull;
        if (described == SQL_BLOB || param->blob) {
            const QByteArray data =
                value.typeId() == QMetaType::QByteArray ? value.toByteArray() : storableText(value.toString());
            // The content is written first, in the statement's own transaction; the parameter
            // itself carries only the blob's id.
            const ISC_QUAD id = writeBlob(dbh, trh, data);
            put(storage, v, SQL_BLOB, id);
            v.sqlsubtype = 1;
            continue;
        }
        // Has to come before the switch, whose default branch would send a Decimal as plain text.
        if (value.userType() == qMetaTypeId<Decimal>()) {
            putDecimal(storage, v, name, value.value<Decimal>());
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: put(storage, v, SQL_INT64, qint64(value.toLongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: put(storage, v, SQL_DOUBLE, value.toDouble()); break;
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            struct tm t {};
            t.tm_year = dt.date().year() - 1900;
            t.tm_mon = dt.date().month() - 1;
            t.tm_mday = dt.date().day();
            t.tm_hour = dt.time().hour();
            t.tm_min = dt.time().minute();
            t.tm_sec = dt.time().second();
            ISC_TIMESTAMP ts;
            isc_encode_timestamp(&t, &ts);
            // struct tm stops at whole seconds, so the milliseconds are added afterwards: 250 ms
            // are 2,500 units.
            ts.timestamp_time += ISC_TIME(dt.time().msec() * 10);  // units of 1/10,000 s
            put(storage, v, SQL_TIMESTAMP, ts);
            break;
        }
        // The ISO form can be read by the server in one way only, with no doubt about the order of
        // day and month.
        case QMetaType::QDate: putText(storage, v, name, value.toDate().toString("yyyy-MM-dd")); break;
        case QMetaType::Bool: putText(storage, v, name, value.toBool() ? "T" : "N"); break;
        default: putText(storage, v, name, value.toString()); break;
        }
    }
}

}  // namespace db
