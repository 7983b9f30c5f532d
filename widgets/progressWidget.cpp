/*
 * Feeds a progress bar and two counters from signals or direct slot calls, and turns the button
 * and every close into one exit path through done(). Two flags steer that path: end() marks the
 * run as finished, done() marks it as canceled, and setValue(0) clears both for the next run. The
 * last counts must arrive before end(), which picks its closing text from them.
 */
#include "widgets/progressWidget.h"

#include "ui_progressWidget.h"

#include <QCoreApplication>

namespace {
QString translated(const char* key)
{
    // Keys are looked up in the "QObject" context; one without a translation comes back as the key
    // itself.
    return QCoreApplication::translate("QObject", key);
}
} // namespace

progressWidget::progressWidget(QWidget* parent)
    : CustomFrame(parent)
    , m_ui(new Ui::progressWidget)
{
    // Also connects on_pushButton_clicked() by its name, so the slot and the button must be
    // renamed together.
    m_ui->setupUi(this);
    retranslate();
    m_ui->progressBar->setValue(0);
    // Automatic connections: a worker thread may emit these, the slots then
    // run on the GUI thread.
    connect(this, &progressWidget::progressrange, this, &progressWidget::setprogressrange);
    connect(this, &progressWidget::progressupdate, this, &progressWidget::setValue);
    connect(this, &progressWidget::successandfailupdate, this, &progressWidget::setSuccessAndFail);
}

progressWidget::~progressWidget() = default;

void progressWidget::retranslate()
{
    m_ui->label->setText(QString());
    m_ui->label_fail->setText(translated("K4711_Fail"));
    m_ui->label_success->setText(translated("K4712_Success"));
    m_ui->pushButton->setText(translated("K4713_Cancel"));
}

void progressWidget::setType(int type)
{
    m_type = type;
    m_ui->label->setText(QString());
}

void progressWidget::setprogressrange(int max)
{
    m_ui->progressBar->setRange(0, max);
}

void progressWidget::setValue(int value)
{
    m_ui->progressBar->setValue(value);
    if (value == 0) {
        m_ui->pushButton->setText(translated("K4713_Cancel"));
        m_ended = false;
        m_canceled = false;
    }
}

void progressWidget::setSuccessAndFail(int success, int fail)
{
    m_fail = fail;
    m_ui->label_success_2->setText(QString::number(success));
    m_ui->label_fail_2->setText(QString::number(fail));
}

void progressWidget::end()
{
    m_ended = true;
    // A run with failures must not read as a success; the count stands above.
    if (m_type == Export) {
        // With counts of 8 and 2, m_fail is 2 and the incomplete text is chosen.
        m_ui->label->setText(m_fail > 0 ? translated("K4715_ExportIncomplete")
                                        : translated("K4715_ExportComplete"));
    } else if (m_type == Import) {
        m_ui->label->setText(m_fail > 0 ? translated("K4716_ImportIncomplete")
                                        : translated("K4716_ImportSuccess"));
    }
    m_ui->pushButton->setText(translated("K4714_OK"));
}

void progressWidget::done(int result)
{
    if (!m_ended && !m_canceled) {
        // Set before the emit, so a slot that closes the dialog again cannot cause a second
        // canceled().
        m_canceled = true;
        emit canceled();
    }
    CustomFrame::done(result);
}

void progressWidget::on_pushButton_clicked()
{
    // Cancels while running; after end() it just closes.
    done(0);
}
