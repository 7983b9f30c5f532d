// The about dialog: logo, application, company and its web address, version
// with revision, build time, and an optional warning and declaration. The
// values come from "copyrights.txt" of the working folder, read once at
// construction; the setters replace them, and every show puts them on the
// labels. Values are shown as plain text.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QPixmap>
#include <QString>

#include <memory>

class Ui_copyright;

namespace DURID {

class BRENNIX_EXPORT CopyRightDlg : public FrameLessDialog
{
    Q_OBJECT
public:
    explicit CopyRightDlg(QWidget* parent = nullptr);
    ~CopyRightDlg() override;

    // Empties the value labels and the declaration.
    void InitUI();
    // The fourth argument is not used.
    void SetComanyInfo(const QPixmap& logo, QString& name, const QString& url, const QString& unused);
    void SetDeclareInfo(const QString& warn, const QString& text);
    void SetVersionInfo(const QString& app, const QString& version, const QString& buildTime,
                        const QString& shownTime);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A label with an empty value is hidden, one with a value shown, so a
    // value set after an earlier show appears.
    void showEvent(QShowEvent* event) override;

private:
    QPixmap m_logo;
    QString m_appName;
    QString m_companyName;
    QString m_companyUrl;
    QString m_buildTime;
    QString m_version;
    QString m_declaration;
    QString m_warning;
    QString m_shownTime;
    std::unique_ptr<Ui_copyright> m_ui;
};

} // namespace DURID
