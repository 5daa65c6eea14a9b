#pragma once
// A role screen's checks before a post and its new row's defaults, as tables. A check is a row: what
// refuses the row (it may write the row first), the message (fixed, or computed from the screen)
// with its icon and caption, the pages turned to show the control, the control focused (its text
// selected). Checks run in their order; the first that refuses shows its message and aborts the
// post; a notice row shows its message and the checks go on. A group of checks runs only while its
// condition holds. A default is a column with its value, or with the column of the detail screen's
// entity it copies.

#include "platform/ui/dialogs.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <span>
#include <vector>

class QWidget;
class TDataSet;
class TField;

namespace tavro::ui {
class TTabSheet;
}

namespace tavro::entities {

// What a refusing check shows and where.
struct TRecusa {
    ui::MsgKind icone = ui::MsgKind::Error;
    const char* mensagem = nullptr;      // none: no message (a question the check asked stands for it)
    const char* controle = nullptr;      // focused, when enabled and visible
    bool seleciona = false;              // its text selected
    std::vector<const char*> abas = {};  // the pages, outermost first, that show the control
    bool calaComFoco = false;            // no message while the control already has the focus
    const char* titulo = nullptr;        // the box's caption; none: the icon's
    bool aviso = false;                  // a notice: the message only, the post goes on
};

// The one refusal of a post: the pages turned (outermost first), the message in its box (captioned
// titulo, or the icon's caption when titulo is empty; none when texto is empty or calaComFoco and
// the control has the focus), the control focused (its text selected), then the abort.
[[noreturn]] void Recusa(std::span<ui::TTabSheet* const> abas, const QString& texto, ui::MsgKind icone, const QString& titulo,
                         QWidget* controle, bool seleciona = false, bool calaComFoco = false);
// The refusal of recusa on tela, its pages and control found by name; texto, when given, is the
// message in place of recusa's. A notice shows its message and returns.
void Recusa(QWidget& tela, const TRecusa& recusa, const QString& texto = {});

template <class Tela> struct TVerificacao {
    const char* oQue;                   // what it checks
    std::function<bool(Tela&)> recusa;  // true: the row is refused
    TRecusa mostra = {};
    std::function<QString(Tela&)> texto = {};  // the message computed from the screen, in place of mostra's
};

template <class Tela> struct TGrupoVerificacoes {
    const char* oQue;
    std::function<bool(Tela&)> quando;  // empty: always
    std::vector<TVerificacao<Tela>> verificacoes;
};

// Runs the checks in order; the first refusing one aborts the post (a notice does not).
template <class Tela> void Verifica(Tela& tela, std::span<const TVerificacao<Tela>> verificacoes)
{
    for (const TVerificacao<Tela>& v : verificacoes)
        if (v.recusa(tela))
            Recusa(tela, v.mostra, v.texto ? v.texto(tela) : QString());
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
