// TF_Entidade2_Transportadora_CND: one clearance certificate of the carrier screen's list; the
// rules are the list's (its dataset's events).

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/registro_telas.h"
#include "framework/c_detail_grid5.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>

using namespace tavro::ui;

namespace {

class TF_Entidade2_Transportadora_CND : public TF_DetailGrid5 {
public:
    TF_Entidade2_Transportadora_CND(QWidget* owner, TDataSource* dsCND) : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_Entidade2_Transportadora_CND"));
        SetCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
        auto* f = new QFormLayout;
        f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
        auto* codigo = new TDBText(this);
        codigo->setObjectName(QStringLiteral("DBText1"));
        codigo->SetDataSource(dsCND);
        codigo->SetDataField(QStringLiteral("ID_TRANSPORTADORA_CND"));
        auto edit = [dsCND](TDBEdit* e, const char* nome, const char* campo) {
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

// Made by the carrier screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela registro(QStringLiteral("TF_Entidade2_Transportadora_CND"), [](QWidget* owner) -> TForm* {
    using namespace tavro::entities::transportadora;
    return TForm::Create<TF_Entidade2_Transportadora_CND>(owner, Fonte(TLista::CNDs));
});

}  // namespace
