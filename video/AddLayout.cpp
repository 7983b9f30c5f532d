/*
 * Runs the layout name dialog: the constructor ties the OK button to the trimmed text, and both OK
 * and Enter end in onOk, which closes with 1, while Cancel closes with 0.
 */
#include "video/AddLayout.h"

#include "video/ui_AddLayout.h"

#include <QCoreApplication>

namespace {

// The keys are looked up in the "QObject" context, not in one named after this class.
QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

} // namespace

AddLayout::AddLayout(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::AddLayout)
{
    m_ui->setupUi(GetMainWidget());
    init();
    resize(280, 140);
    // The name goes into a stored record: bounded, and never blank.
    m_ui->lineEdit_name->setMaxLength(MaxNameLength);
    // The field starts empty and textChanged fires only on a change, so the first state is set by
    // hand.
    m_ui->okButton->setEnabled(false);
    connect(m_ui->lineEdit_name, &QLineEdit::textChanged, this,
            [this]() { m_ui->okButton->setEnabled(!getName().isEmpty()); });
    connect(m_ui->okButton, &QPushButton::clicked, this, &AddLayout::onOk);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &AddLayout::onCancel);
}

AddLayout::~AddLayout()
{
    delete m_ui;
}

QString AddLayout::getName() const
{
    return m_ui->lineEdit_name->text().trimmed();
}

void AddLayout::OnConfirm()
{
    onOk();
}

void AddLayout::onOk()
{
    // Enter arrives through OnConfirm without passing the disabled button, so the name is checked
    // again.
    if (getName().isEmpty()) {
        m_ui->lineEdit_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    done(1);
}

void AddLayout::onCancel()
{
    done(0);
}

void AddLayout::init()
{
    m_ui->label_name->setText(translated("K0623_Name"));
    m_ui->okButton->setText(translated("K4605_BtnConfirm"));
    m_ui->cancelButton->setText(translated("K4606_BtnCancel"));
}
