#pragma once
// A role screen's checks before a post and its new row's defaults, as tables. A check is a row: what
// refuses the row (it may write the row first), the message with its icon, the pages turned to show
// the control, the control focused (its text selected). Checks run in their order; the first that
// refuses shows its message and aborts the post. A group of checks runs only while its condition
// holds. A default is a column with its value, or with the column of the detail screen's entity it
// copies.

#include "platform/ui/dialogs.h"

#include <QVariant>

#include <functional>
#include <span>
#include <vector>

class QWidget;
class TDataSet;
class TField;

namespace tavro::entities {

// What a refusing check shows and where.
struct TRecusa {
    ui::MsgKind icone = ui::MsgKind::Error;
    const char* mensagem = nullptr;      // none: the check showed its own
    const char* controle = nullptr;      // focused, when enabled and visible
    bool seleciona = false;              // its text selected
    std::vector<const char*> abas = {};  // the pages, outermost first, that show the control
    bool calaComFoco = false;            // no message while the control already has the focus
};

// Shows the refusal on tela (pages, message, focus) and aborts.
[[noreturn]] void Recusa(QWidget& tela, const TRecusa& recusa);

template <class Tela> struct TVerificacao {
    const char* oQue;                   // what it checks
    std::function<bool(Tela&)> recusa;  // true: the row is refused
    TRecusa mostra = {};
};

template <class Tela> struct TGrupoVerificacoes {
    const char* oQue;
    std::function<bool(Tela&)> quando;  // empty: always
    std::vector<TVerificacao<Tela>> verificacoes;
};

// Runs the checks in order; the first refusing one aborts the post.
template <class Tela> void Verifica(Tela& tela, std::span<const TVerificacao<Tela>> verificacoes)
{
    for (const TVerificacao<Tela>& v : verificacoes)
        if (v.recusa(tela))
            Recusa(tela, v.mostra);
}

// Runs the groups whose condition holds, in order.
template <class Tela> void Verifica(Tela& tela, std::span<const TGrupoVerificacoes<Tela>> grupos)
{
    for (const TGrupoVerificacoes<Tela>& g : grupos)
        if (!g.quando || g.quando(tela))
            Verifica<Tela>(tela, std::span<const TVerificacao<Tela>>(g.verificacoes));
}

// The ledger account typed in numero: its code written into codigo when the account is of the
// last level, codigo cleared when no account has the number; true (refused) when the account has
// children. tag marks the statement.
bool ContaComFilhos(TField* numero, TField* codigo, const QString& tag);

// A new row's column: a value, or the detail screen's entity column it copies.
struct TPadrao {
    const char* coluna;
    QVariant valor = {};
    const char* entidade = nullptr;
};

// Writes the defaults into the current row of dataSet, in order.
void AplicaPadroes(TDataSet* dataSet, std::span<const TPadrao> padroes);

}  // namespace tavro::entities
