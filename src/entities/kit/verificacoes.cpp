// The runner of the check tables and the defaults' write.

#include "entities/kit/verificacoes.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"

#include <QWidget>

namespace tavro::entities {

void Recusa(QWidget& tela, const TRecusa& r)
{
    QWidget* controle = r.controle ? tela.findChild<QWidget*>(QString::fromLatin1(r.controle)) : nullptr;
    const bool cala = r.calaComFoco && controle && controle->hasFocus();
    for (const char* aba : r.abas)
        if (auto* p = tela.findChild<ui::TTabSheet*>(QString::fromLatin1(aba)))
            if (auto* pc = qobject_cast<ui::TPageControl*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                pc->SetActivePage(p);
    if (r.mensagem && !cala)
        ui::MessageDlg(QString::fromUtf8(r.mensagem), r.icone, ui::kOK);
    if (controle) {
        if (!controle->hasFocus() && controle->isEnabled() && controle->isVisible())
            controle->setFocus();
        if (r.seleciona)
            if (auto* e = qobject_cast<ui::TDBEdit*>(controle))
                e->selectAll();
    }
    Abort();
}

bool ContaComFilhos(TField* numero, TField* codigo, const QString& tag)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT %1 codigo_conta_contabil, "
                                   "pkg_conta_contabil.possui_filhos(codigo_conta_contabil) possui_filhos "
                                   "  FROM TAVRO_FIS.Conta_Contabil "
                                   " WHERE conta = :numero_conta ")
                        .arg(tag));
    q.ParamByName(QStringLiteral("numero_conta")).SetAsString(numero->AsString());
    q.Open();
    if (q.IsEmpty()) {
        codigo->Clear();
        return false;
    }
    if (q.FieldByName(QStringLiteral("possui_filhos"))->AsFloat() > 0)
        return true;
    codigo->SetValue(q.FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
    return false;
}

void AplicaPadroes(TDataSet* dataSet, std::span<const TPadrao> padroes)
{
    for (const TPadrao& p : padroes) {
        TField* f = dataSet->FieldByName(QString::fromLatin1(p.coluna));
        if (p.entidade)
            f->SetValue(F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(p.entidade))->Value());
        else
            f->SetValue(p.valor);
    }
}

}  // namespace tavro::entities
