/*
 * Fills the about dialog in two stages. The constructor reads the installation's text file into
 * members, with built-in defaults where a key is missing, and the setters overwrite those members
 * without touching a label. showEvent then copies the members to the labels and hides the empty
 * ones. A setter called while the dialog is open therefore shows only at the next show.
 */
#include "dialogs/CopyRightDlg.h"

#include "dialogs/ui_CopyRightDlg.h"

#include "foundation/IniSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>

namespace DURID {

namespace {

const char kDefaultLogo[] = ":/res/default/image/vev.ico";

QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

// An empty value in the file means the default too.
QString textOrDefault(const IniSettings& file, const QString& key, const QString& fallback)
{
    const QString value = file.text(key, fallback);
    return value.isEmpty() ? fallback : value;
}

// The path may name a file or a resource. Anything but a plain "ico" suffix is read as a picture
// and scaled into 64 by 64 with its proportions kept, so 128 by 32 becomes 64 by 16. An icon, or a
// picture that cannot be read, goes through QIcon, which picks the size nearest to 64 from those
// in the file. If that fails too the result is null and the label stays blank.
QPixmap loadLogo(const QString& path)
{
    const QString suffix = QFileInfo(path).completeSuffix();
    qDebug("~~!!!about app ,icon suffix=>%s", qUtf8Printable(suffix));
    QPixmap logo;
    if (suffix != QLatin1String("ico")) {
        QPixmap picture(path);
        if (!picture.isNull())
            logo = picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (logo.isNull()) {
        const QIcon icon(path);
        logo = icon.pixmap(icon.actualSize(QSize(64, 64)), QIcon::Normal, QIcon::Off);
    }
    return logo;
}

} // namespace

CopyRightDlg::CopyRightDlg(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui_copyright)
{
    m_ui->setupUi(GetMainWidget());
    InitUI();
    // The values are the installation's text, never markup.
    for (QLabel* label : {m_ui->lblapp, m_ui->lblcompany, m_ui->lbllink, m_ui->lblvernum, m_ui->lbltimeno,
                          m_ui->lbldeclare})
        label->setTextFormat(Qt::PlainText);
    m_ui->txtdeclare->setAcceptRichText(false);

    IniSettings file(QStringLiteral("./copyrights.txt"), "UTF8");
    m_warning = file.text(QStringLiteral("copy/warn"), translated("K0214_Warn"));
    m_declaration = file.text(QStringLiteral("copy/text"));
    m_ui->txtdeclare->setReadOnly(true);
    m_ui->txtdeclare->setHidden(m_declaration.isEmpty());

    m_logo = loadLogo(textOrDefault(file, QStringLiteral("company/logo"), QLatin1String(kDefaultLogo)));
    m_ui->lblicon->setFixedSize(64, 64);

    m_companyName = file.text(QStringLiteral("company/name"), QStringLiteral("Tarnwick"));
    // No web address unless the installation names one.
    m_companyUrl = file.text(QStringLiteral("company/url"));
    const QString version = file.text(QStringLiteral("version/ver"), QStringLiteral("????"));
    m_buildTime = file.text(QStringLiteral("version/buildtime"), QStringLiteral("????"));
    m_appName = textOrDefault(file, QStringLiteral("version/app"), QStringLiteral("Strandel"));
    const QString revision = file.text(QStringLiteral("version/rev"), QStringLiteral("????"));
    m_version = version + QLatin1Char('-') + revision;
    // Only m_shownTime reaches a label; m_buildTime is kept beside it.
    m_shownTime = m_buildTime;

    SetTitle(translated("K0215_About"));
    setFixedWidth(400);
}

CopyRightDlg::~CopyRightDlg() = default;

void CopyRightDlg::InitUI()
{
    m_ui->lblicon->clear();
    m_ui->lblcompany->clear();
    m_ui->lbllink->clear();
    m_ui->lblvernum->clear();
    m_ui->lbldeclare->clear();
    m_ui->txtdeclare->clear();
    m_ui->lbltimeno->clear();
}

// The logo is taken as it is: neither scaled to the 64 by 64 of lblicon nor replaced by the
// default when null, as loadLogo() does.
void CopyRightDlg::SetComanyInfo(const QPixmap& logo, QString& name, const QString& url, const QString&)
{
    m_logo = logo;
    m_companyName = name;
    m_companyUrl = url;
}

void CopyRightDlg::SetDeclareInfo(const QString& warn, const QString& text)
{
    m_warning = warn;
    m_declaration = text;
}

// The version is shown unchanged, so a revision must already be part of it; only the constructor
// joins the two with '-'.
void CopyRightDlg::SetVersionInfo(const QString& app, const QString& version, const QString& buildTime,
                                  const QString& shownTime)
{
    m_appName = app;
    m_version = version;
    m_buildTime = buildTime;
    m_shownTime = shownTime;
}

void CopyRightDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Goes straight to QWidget, past whatever FrameLessDialog does on a double click.
    QWidget::mouseDoubleClickEvent(event);
}

void CopyRightDlg::showEvent(QShowEvent* event)
{
    m_ui->lblapp->setText(m_appName);
    m_ui->lblicon->setPixmap(m_logo);
    m_ui->lblvernum->setText(m_version);
    m_ui->lbltimeno->setText(m_shownTime);
    m_ui->lblcompany->setText(m_companyName);
    m_ui->lblcompany->setHidden(m_companyName.isEmpty());
    m_ui->lbllink->setText(m_companyUrl);
    m_ui->lbllink->setHidden(m_companyUrl.isEmpty());
    m_ui->lbldeclare->setText(m_warning);
    m_ui->lbldeclare->setHidden(m_warning.isEmpty());
    m_ui->txtdeclare->setPlainText(m_declaration);
    m_ui->txtdeclare->setHidden(m_declaration.isEmpty());
    // isHidden() tells whether a widget itself was hidden, whereas isVisible() also depends on its
    // parents and could keep the area hidden after an earlier show had hidden it.
    m_ui->wgtdeclare->setHidden(m_ui->lbldeclare->isHidden() && m_ui->txtdeclare->isHidden());
    FrameLessDialog::showEvent(event);
}

} // namespace DURID
