#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace {

QString shown(QMessageBox& box, QMessageBox::StandardButton which) { return box.button(which)->text().remove('&'); }

// The test main loads the translation as the programs do: the close question's buttons are Polish.
TEST(Translation, StandardButtonsArePolish) {
    QMessageBox close(QMessageBox::Question, "Wiru", QStringLiteral("Czy na pewno chcesz zamknąć program ?"),
                      QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(shown(close, QMessageBox::Yes), "Tak");
    EXPECT_EQ(shown(close, QMessageBox::No), "Nie");
    QMessageBox three(QMessageBox::Question, "Wiru", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown(three, QMessageBox::Cancel), "Anuluj");
}

}  // namespace
