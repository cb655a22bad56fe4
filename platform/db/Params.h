#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {

// Named parameter values; a null QVariant binds NULL. A QVariant holding db::Decimal binds
// exactly, one holding db::Blob binds its text as a blob.
using Params = std::vector<std::pair<QString, QVariant>>;

// Text to be bound as a blob parameter.
struct Blob {
    QString text;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Blob)
