#pragma once
// The table that binds each control of a role screen to its column: one row per control with the
// group it sits in, its name, column, caption and kind; a coded field names its description text
// and search button. The screen lays the groups out; the kit makes the controls.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QBoxLayout;
class QFormLayout;
class QHBoxLayout;
class QWidget;
class TDataSet;
class TDataSource;
namespace tavro::ui {
class TDBRadioGroup;
}

namespace tavro::entities {

// The kind of a bound control.
enum class TTipoLigacao {
    Edit,        // TDBEdit
    Maiusculas,  // TDBEdit, upper case
    Minusculas,  // TDBEdit, lower case
    Inativo,     // TDBEdit, disabled
    SoLeitura,   // TDBEdit, disabled and read-only
    Data,        // TDBDateEdit
    Numero,      // TDBNumEdit (4 decimals)
    Marca,       // TDBCheckBox, "1" checked, "0" unchecked; the caption is its text
    Texto,       // TDBText
    Memo,        // TDBMemo
    Lista,       // TDBComboBox (free text)
};

struct TLigacao {
    const char* grupo;
    const char* nome;
    const char* coluna;
    const char* rotulo;
    TTipoLigacao tipo;
    const char* texto = nullptr;        // the description text of a coded field
    const char* colunaTexto = nullptr;  // its column
    const char* botao = nullptr;        // the search button
};

// The control of the binding in pai on fonte, named after it.
QWidget* CriaControle(QWidget* pai, TDataSource* fonte, const TLigacao& ligacao);

// The control's line in pai: the control, then what the screen adds beside it (aoLado, may be
// empty), the search button "..." and the description text when the binding names them.
QWidget* LinhaDoControle(QWidget* pai, TDataSource* fonte, const TLigacao& ligacao, QWidget* controle,
                         const std::function<void(QHBoxLayout*)>& aoLado = {});

// Lays each binding out in the form of its group, on fonte: a check box alone on its row, any
// other control under its caption, in its line when it has a search button or description text;
// the control named comBotao gets botao beside it.
void LigaGrupos(const QHash<QString, QFormLayout*>& grupos, std::span<const TLigacao> ligacoes, TDataSource* fonte,
                const char* comBotao, QWidget* botao);

// A radio group of pai on fonte's coluna, named nome: its items and the values they store.
ui::TDBRadioGroup* CriaGrupo(QWidget* pai, TDataSource* fonte, const QString& nome, const QString& titulo, const QString& coluna,
                             const QStringList& itens, const QStringList& valores);

// The caption the clerk sees for coluna of ds: that of a control bound to it (the label of its
// row or whose buddy it is, a check box's text, a group's title), looked for first in the window
// that owns ds, then in the other open windows; empty when none shows it.
QString RotuloNaTela(const TDataSet& ds, const QString& coluna);

// Runs saida, guarded, when the focus leaves area (or a control inside it) for another control of
// its window: the exit of a grid or of a radio group (a dialog opened over the screen is no exit).
void AoSair(QWidget* area, std::function<void()> saida);

// The same with the names as literals (the titles in UTF-8).
ui::TDBRadioGroup* CriaGrupo(QWidget* pai, TDataSource* fonte, const char* nome, const char* titulo, const char* coluna,
                             const QStringList& itens, const QStringList& valores);

// A form layout on pai whose fields grow; pai added to onde when given.
QFormLayout* Formulario(QWidget* pai, QBoxLayout* onde = nullptr);
// The same on a group box of pai titled titulo (UTF-8), the box added to onde when given.
QFormLayout* FormularioCaixa(QWidget* pai, const char* titulo, QBoxLayout* onde = nullptr);

}  // namespace tavro::entities
