#pragma once
// Coded fields of the entity screens: an edit holding a code, its search button and the
// description the code names. F3 in the edit clicks the button; the button focuses the edit, opens
// the lookup and writes a picked code into the field, then runs the exit; leaving the edit (the
// exit) fills the description by a one-value lookup, empty when the code is unknown.

#include <QString>
#include <QVariant>
#include <functional>

class QToolButton;
class TDataSet;

namespace tavro::ui {
class TDBEdit;
}

namespace tavro::entities {

struct TCampoCodificado {
    QString campoCodigo;     // the dataset's code field
    QString campoDescricao;  // the dataset's description field
    QString tabela;          // the one-value lookup: table, field, key field
    QString campo;
    QString chave;
    bool chaveNumerica = false;           // the code is looked up as a number
    std::function<QVariant()> pesquisa;   // opens the lookup dialog; Null when cancelled
    // The members' differences:
    bool vazioMantem = false;                  // an empty code keeps the description (else emptied)
    std::function<void(TDataSet*)> saida;      // an exit of its own in place of the description lookup
    std::function<void(TDataSet*)> antesDeEscrever;  // runs before a picked code is written
};

// Fills the description of the current row from its code (the plain exit).
void PreencheDescricao(TDataSet* dataSet, const TCampoCodificado& campo);
// The member's exit: its own, or the plain one.
void SaidaCampo(TDataSet* dataSet, const TCampoCodificado& campo);

// Binds edit and button: F3, the button's click and the edit's exit. dataSet gives the dataset
// being edited at the time of the event.
void LigaCampoCodificado(tavro::ui::TDBEdit* edit, QToolButton* botao, std::function<TDataSet*()> dataSet,
                         TCampoCodificado campo);

}  // namespace tavro::entities
