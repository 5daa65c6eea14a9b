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

namespace {

// None falls out of the switch to 0, which adds nothing when Mostra combines it with MB_OK.
unsigned Icone(ui::MsgKind icone)
{
    switch (icone) {
    case ui::MsgKind::Information: return ui::MB_ICONINFORMATION;
    case ui::MsgKind::Warning: return ui::MB_ICONWARNING;
    case ui::MsgKind::Error: return ui::MB_ICONERROR;
    case ui::MsgKind::Confirmation: return ui::MB_ICONQUESTION;
    case ui::MsgKind::None: break;
    }
    return 0;
}

void Mostra(const QString& texto, ui::MsgKind icone, const QString& titulo)
{
    // Only MessageBox takes a caption and flag bits, so the icon is converted just on that branch.
    if (titulo.isEmpty())
        ui::MessageDlg(texto, icone, ui::kOK);
    else
        ui::MessageBox(texto, titulo, ui::MB_OK | Icone(icone));
}

}  // namespace

void Recusa(std::span<ui::TTabSheet* const> abas, const QString& texto, ui::MsgKind icone, const QString& titulo,
            QWidget* controle, bool seleciona, bool calaComFoco)
{
    // Read before the pages are turned, because turning a page can itself move the focus.
    const bool cala = calaComFoco && controle && controle->hasFocus();
    // The page control is looked for two parents up from the page. Null entries, left by a name
    // that was not found, are skipped, and the outer page goes first so that the inner one ends up
    // showing.
    for (ui::TTabSheet* p : abas)
        if (p)
            if (auto* pc = qobject_cast<ui::TPageControl*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                pc->SetActivePage(p);
    if (!texto.isEmpty() && !cala)
        Mostra(texto, icone, titulo);
    if (controle) {
        // This comes after the page turning: a control on a hidden page is not visible and would
        // be passed over.
        if (!controle->hasFocus() && controle->isEnabled() && controle->isVisible())
            controle->setFocus();
        if (seleciona)
            if (auto* e = qobject_cast<ui::TDBEdit*>(controle))
                e->selectAll();
    }
    // Leaves by exception, which is what stops the post, so the message and the focus have to be
    // dealt with before it.
    Abort();
}

void Recusa(QWidget& tela, const TRecusa& r, const QString& texto)
{
    const QString mensagem = texto.isEmpty() && r.mensagem ? QString::fromUtf8(r.mensagem) : texto;
    const QString titulo = r.titulo ? QString::fromUtf8(r.titulo) : QString();
    // A notice returns here, before the pages and the control are looked up, so Verifica goes on
    // to the next check.
    if (r.aviso) {
        Mostra(mensagem, r.icone, titulo);
        return;
    }
    std::vector<ui::TTabSheet*> abas;
    for (const char* aba : r.abas)
        abas.push_back(tela.findChild<ui::TTabSheet*>(QString::fromLatin1(aba)));
    QWidget* controle = r.controle ? tela.findChild<QWidget*>(QString::fromLatin1(r.controle)) : nullptr;
    Recusa(abas, mensagem, r.icone, titulo, controle, r.seleciona, r.calaComFoco);
}

// Three outcomes: no such account clears codigo and returns false; an account with children
// returns true and leaves codigo as it was; a last-level account writes its code and returns
// false.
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
    // When a row has both entidade and valor, entidade wins; a row with neither writes an empty
    // value. Rows that copy from the entity need the detail screen to exist.
    for (const TPadrao& p : padroes) {
        TField* f = dataSet->FieldByName(QString::fromLatin1(p.coluna));
        if (p.entidade)
            f->SetValue(F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(p.entidade))->Value());
        else
            f->SetValue(p.valor);
    }
}

}  // namespace tavro::entities
