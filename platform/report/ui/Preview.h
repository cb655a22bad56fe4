#pragma once
// The preview of a laid-out report: page through, zoom, print, save as PDF.
#include "platform/report/Report.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document document, QWidget* parent = nullptr);

    int page() const { return page_; }  // from 0
    // Until the reader zooms, the sheet is shown as large as its whole width fits the window, at
    // most at its own size.
    double zoom() const { return zoom_; }
    bool fitsWidth() const { return fitWidth_; }
    QString pageText() const;  // "Strona 1 z 3"
    const Document& document() const { return document_; }

public slots:
    void showPage(int page);
    void setZoom(double zoom);  // 1 is the sheet's own size on the screen; ends the fit to the width
    void zoomIn();
    void zoomOut();
    void printDocument();  // asks for the printer
    void saveDocument();   // asks for the file, in the documents folder
    // Writes the PDF; a failure is shown in a message box. True when written.
    bool saveAsPdf(const QString& file);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    // The zoom at which the sheet's whole width fits the window's view, at most 1.
    double widthZoom() const;
    void fitWidth();

    Document document_;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fitWidth_ = true;
    QLabel* pageLabel_ = nullptr;
    QLabel* sheet_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

// Shows the preview as a modal window.
void preview(const Document& document, QWidget* parent = nullptr);

}  // namespace report
