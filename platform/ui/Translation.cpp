#include "platform/ui/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {
namespace {

// Key names the Polish file gets wrong: "Home" of a shortcut is the key, not the home folder.
class Poprawki : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QShortcut") == 0 && qstrcmp(source, "Home") == 0) return QStringLiteral("Home");
        return {};
    }
};

}  // namespace

bool loadQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (!translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    app.installTranslator(new Poprawki(&app));  // asked first
    return true;
}

}  // namespace ui
