// The library's modal message box: an icon and one plain text above the
// frameless dialog's button bar. Information, Question and Warning run one
// and return the chosen QMessageBox button; the corner notices derive from it
// and use its line wrapping.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QFont>
#include <QMessageBox>
#include <QPixmap>
#include <QString>

#include <memory>

namespace Ui {
class messagebox;
}

namespace DURID {

class BRENNIX_EXPORT MessageBox : public FrameLessDialog
{
    Q_OBJECT
public:
    explicit MessageBox(QWidget* parent = nullptr);
    ~MessageBox() override;

    using FramelessForm::SetIcon;

    // Shown as plain text, unwrapped.
    void SetText(const QString& text);
    void SetFont(const QFont& font);
    QFont GetFont() const;
    void SetLabelWidth(int width);
    QWidget* GetMessageCanvas() const;
    void SetIcon(QMessageBox::Icon icon);
    void SetInfoIcon(const QString& path);
    void SetQuestionIcon(const QString& path);
    void SetWarningIcon(const QString& path);
    // The text broken into lines that fit the body label.
    QString GetWrapText(QString text);

    // Runs the dialog and maps its result to a button of the box's mask.
    int exec(DURID::ShowModal mode) override;

    static QMessageBox::StandardButton Information(QWidget* parent, const QString& title, const QString& text,
                                                   int buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton Question(QWidget* parent, const QString& title, const QString& text,
                                                int buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton Warning(QWidget* parent, const QString& title, const QString& text,
                                               int buttons = QMessageBox::Ok);

protected:
    // The button a dialog result stands for under a normalised mask: 1 is a
    // confirm, anything else a cancel or close.
    static int resultButton(int buttons, int dialogResult);
    QString SpliteText(const QString& text);
    void LoadDefaultIcons();
    void SetButton(int mask);

private:
    enum class Kind { Information, Question, Warning };
    static QMessageBox::StandardButton run(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                           int buttons);
    QPixmap loadScaled(const QString& path) const;

    std::unique_ptr<Ui::messagebox> m_ui;
    int m_buttons = QMessageBox::Ok | QMessageBox::Cancel;
    QPixmap m_infoPixmap;
    QPixmap m_questionPixmap;
    QPixmap m_warningPixmap;
};

} // namespace DURID
