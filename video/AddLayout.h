// The small dialog that asks for the name of a new layout before the client
// stores the edited layout. exec() gives 1 after OK and 0 after Cancel; OK
// (and Enter) take only a name that is not blank once trimmed.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

namespace Ui {
class AddLayout;
}

class BRENNIX_EXPORT AddLayout : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    // The longest name the field takes.
    static constexpr int MaxNameLength = 64;

    explicit AddLayout(QWidget* parent = nullptr);
    ~AddLayout() override;

    // The typed name without leading and trailing white space.
    QString getName() const;

    // Enter confirms as OK does.
    void OnConfirm() override;

private slots:
    void onOk();
    void onCancel();

private:
    void init();

    Ui::AddLayout* m_ui;
};
