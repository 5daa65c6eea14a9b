// TF_Entidade2_Cliente_CND: one debt-clearance certificate of the customer screen's list; the rules
// are the list's (its dataset's events).

#include "entities/cliente/cliente_aberto.h"

#include "entities/registro_telas.h"
#include "framework/c_detail_grid5.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>

using namespace tavro::ui;

namespace {

class TF_Entidade2_Cliente_CND : public TF_DetailGrid5 {
public:
    TF_Entidade2_Cliente_CND(QWidget* owner, TDataSource* dsCND) : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_CND"));
        SetCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
        auto* f = new QFormLayout;
        f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
        auto* codigo = new TDBText(this);
        codigo->setObjectName(QStringLiteral("DBText1"));
        codigo->SetDataSource(dsCND);
        codigo->SetDataField(QStringLiteral("ID_CLIENTE_CND"));
        auto edit = [this, dsCND](TDBEdit* e, const char* nome, const char* campo) {
            e->setObjectName(QString::fromLatin1(nome));
            e->SetDataSource(dsCND);
            e->SetDataField(QString::fromLatin1(campo));
            return e;
        };
        auto* numero = edit(new TDBEdit(this), "edtNome", "NUMERO");
        auto* protocolo = edit(new TDBEdit(this), "edtProtocolo", "PROTOCOLO");
        auto* validade = edit(new TDBDateEdit(this), "edtDataValidade", "DATA_VALIDADE");
        f->addRow(QStringLiteral("Código"), codigo);
        f->addRow(QStringLiteral("Número"), numero);
        f->addRow(QStringLiteral("Protocolo"), protocolo);
        f->addRow(QStringLiteral("Data Validade"), validade);
        FormLayout->addLayout(f);
        FormLayout->addStretch(1);
        FirstTabField = numero;
        resize(420, 200);
    }
};

// Made by the customer screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela registro(QStringLiteral("TF_Entidade2_Cliente_CND"), [](QWidget* owner) -> TForm* {
    // The list of the customer screen that owns the dialog (none for another owner).
    return TForm::Create<TF_Entidade2_Cliente_CND>(
        owner, tavro::entities::cliente::Fonte(tavro::entities::cliente::Dono(owner), tavro::entities::cliente::TLista::CNDs));
});

}  // namespace
