#pragma once
// The folder chooser of the backup tool, the restore tool and the installer: a folder list with
// the levels from the root down and the subfolders, a box of mounted volumes and a path box.
// "&OK" hands the path box text, unchanged and untested, to the window that opened it.
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TOkno_4 : public ui::Form {
    Q_OBJECT
public:
    explicit TOkno_4(QWidget* parent = nullptr);

    // Opens at `folder` (or at `zapasowy` when that fails) with `folder` in the path box; "&OK"
    // then calls `odbiorca`. False, after the error box, when neither folder opens.
    bool Otworz(const QString& folder, const QString& zapasowy, std::function<void(const QString&)> odbiorca);

    // Moves the folder list; false when the folder cannot be read.
    bool Przejdz(const QString& folder);
    QString Folder_listy() const { return folder_; }

    void Button1Click();  // "&OK"
    void Button2Click();  // "&Anuluj"
    void Zmiana_sciezki();

    QLabel* Label1;
    QListWidget* DirectoryListBox1;
    QComboBox* DriveComboBox1;
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label3;
    QLineEdit* Edit1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Zmiana();
    void Wypelnij_dyski();
    QString folder_;
    std::function<void(const QString&)> odbiorca_;
};

extern TOkno_4* Okno_4;
