/*
 * Lays out the four fields of a certificate row on a data source the caller supplies, with no
 * logic beyond the constructor. Form name and code column are parameters, so lists with different
 * key columns can share it.
 */
#include "entities/kit/dialogo_cnd.h"
#include "entities/componentes.h"

#include "platform/ui/dbcontrols.h"

#include <QFormLayout>

using namespace tavro::ui;

namespace tavro::entities {

TDialogoCND::TDialogoCND(QWidget* owner, TDataSource* dsCND, const char* formulario, const char* chave) : TF_DetailGrid5(owner)
{
    setObjectName(QString::fromLatin1(formulario));
    SetCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    auto* codigo = LigaCampo(new TDBText(this), "DBText1", dsCND, chave);
    // Unlike the code column, these names are fixed: the source's dataset needs NUMERO, PROTOCOLO
    // and DATA_VALIDADE.
    auto* numero = LigaCampo(new TDBEdit(this), "edtNome", dsCND, "NUMERO");
    auto* protocolo = LigaCampo(new TDBEdit(this), "edtProtocolo", dsCND, "PROTOCOLO");
    auto* validade = LigaCampo(new TDBDateEdit(this), "edtDataValidade", dsCND, "DATA_VALIDADE");
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Número"), numero);
    f->addRow(QStringLiteral("Protocolo"), protocolo);
    f->addRow(QStringLiteral("Data Validade"), validade);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    // The code above is a display-only TDBText, so entry starts at the number.
    FirstTabField = numero;
    resize(420, 200);
}

}  // namespace tavro::entities
