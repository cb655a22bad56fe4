#pragma once
// The one window of the backup tool and of the restore tool: the backup folder in a group box
// with "..." for the folder chooser, "&Wykonaj", "&Zamknij" and the last line of the service.
#include "archive_tools/Archiwizacja.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

class TOkno_narzedzia : public QWidget {
    Q_OBJECT
public:
    // Both tools: the settings of the current folder, the order of reading being theirs.
    TOkno_narzedzia(const QString& tytul, const QString& ramka, QWidget* parent = nullptr);

    void Button1Click();  // "&Wykonaj"
    void Button2Click();  // "&Zamknij"
    void Button3Click();  // "...": the folder chooser
    // The message of a second start: the window comes to the front, restored if minimised.
    bool Przywroc_program(const QString& wiadomosc);

    Archiwum Dane;  // Folder_programu, Nazwa_bazy, Folder_archiwum
    QPushButton* Button1;
    QPushButton* Button2;
    QGroupBox* GroupBox1;
    QPushButton* Button3;
    QLabel* Label4;
    QLabel* Postep;  // the service's last line while it works

protected:
    virtual Wynik_runu Wykonaj() = 0;
    void Pokaz_postep(const QString& linia);
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool wysrodkowane_ = false;
};

// The single-instance name and the message of a second start, shared by both tools.
extern const QString kTylkoJeden_2;
extern const QString kTylkoTy_2;
