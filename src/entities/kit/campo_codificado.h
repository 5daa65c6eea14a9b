#pragma once
// Coded fields of the entity screens: an edit holding a code, its search button and the
// description the code names. F3 in the edit clicks the button; the button focuses the edit, opens
// the lookup and writes a picked code into the field, then runs the exit; leaving the edit (the
// exit) fills the description by a one-value lookup, empty when the code is unknown; what an
// emptied code does to the description each field says itself (TCodigoVazio). A screen may
// declare its fields as a table (TCamposCodificados): each row names its edit and button, and the
// screen's handlers reach a row by those names.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QToolButton;
class QWidget;
class TDataSet;

namespace tavro::ui {
class TDBEdit;
}

namespace tavro::entities {

// The lookup dialog a coded field opens.
enum class TDialogoPesquisa {
    Nenhum = 0,           // no dialog
    PesquisaGlobal = 1,   // TF_PesquisaGlobal
    PesquisaGlobal2 = 2,  // TF_PesquisaGlobal2
    PesquisaGlobal5 = 5,  // TF_PesquisaGlobal5
};

// A lookup dialog as data: the dialog, its statement (column aliases are the titles), the 1-based
// result column, the word search, the search panel's column and operator (PesquisaGlobal2 and 5),
// the order field (5) and the statement's parameters bound from the dataset's columns of the same
// name (PesquisaGlobal and 5).
struct TPesquisaCodigo {
    TDialogoPesquisa variante = TDialogoPesquisa::Nenhum;
    QString sql;
    int resultado = 1;
    bool palavra = true;
    int coluna = 1;
    int operador = 1;
    QString ordem;
    QStringList parametros;
};

// Opens the dialog on the lookup globals; the chosen value, Null when cancelled.
QVariant AbrePesquisa(const TPesquisaCodigo& pesquisa, TDataSet* dataSet);
// The same with the parameters' values given by name.
QVariant AbrePesquisa(const TPesquisaCodigo& pesquisa, const QVariantMap& parametros);

// What leaving an emptied code does to the description. Every field says it: binding a field that
// does not refuses it.
enum class TCodigoVazio {
    Indefinido = 0,  // not said
    Mantem,          // the description stays as it is
    Limpa,           // the description empties
    Propria,         // the field's own exit (saida) decides
    SemDescricao,    // the field has no description: leaving the edit writes nothing
};

// How a chosen code is written into its field.
enum class TEscritaCodigo { Variant, Inteiro, Numero, Texto };

// A further column of the looked-up row written after the description (same table and key).
struct TExtraCodigo {
    QString campo;        // the dataset's field
    QString campoTabela;  // the table's column
};

struct TCampoCodificado {
    QString campoCodigo = {};     // the dataset's code field
    QString campoDescricao = {};  // the dataset's description field
    QString tabela = {};          // the one-value lookup: table, field, key field
    QString campo = {};
    QString chave = {};
    bool chaveNumerica = false;                     // the code is looked up as a number
    std::function<QVariant()> pesquisa = {};        // opens the lookup dialog; Null when cancelled
    TCodigoVazio vazio = TCodigoVazio::Indefinido;  // what an emptied code does to the description
    // The members' differences:
    std::function<void(TDataSet*)> saida = {};            // an exit of its own in place of the description lookup
    std::function<void(TDataSet*)> antesDeEscrever = {};  // runs before a picked code is written
    TPesquisaCodigo dialogo = {};                         // the dialog opened when pesquisa is empty
    TEscritaCodigo escrita = TEscritaCodigo::Variant;
    std::function<QVariant(const QVariant&)> traduz = {};  // the chosen value as the field stores it
    bool soComFoco = false;                                // a chosen code is written only when the edit can take the focus
    bool botaoSemSaida = false;                            // the button does not run the exit
    std::vector<TExtraCodigo> extras = {};
    // Runs after the description; an abort keeps the focus in the edit and the typed code.
    std::function<void(TDataSet*)> verifica = {};
};

// The two common coded fields on a one-value lookup of campo in tabela by chave, with what an
// emptied code does: a word search on TF_PesquisaGlobal giving column resultado, and a column
// search on TF_PesquisaGlobal2 (result column 1) searching column coluna.
TCampoCodificado CampoPorPalavra(const char* codigo, const char* descricao, const char* tabela, const char* campo,
                                 const char* chave, bool numerica, TCodigoVazio vazio, const QString& sql, int resultado,
                                 bool palavra = true);
TCampoCodificado CampoPorColuna(const char* codigo, const char* descricao, const char* tabela, const char* campo,
                                const char* chave, bool numerica, TCodigoVazio vazio, const QString& sql, int coluna = 2);

// Raises when the field does not say what its emptied code does, or says its own exit decides
// without having one (or has one and says otherwise, a field without a description included).
void ExigeRegraVazio(const TCampoCodificado& campo);

// Fills the description of the current row from its code (the plain exit): an emptied code keeps
// or empties it as the field says (Mantem or Limpa); a field without a description writes nothing.
void PreencheDescricao(TDataSet* dataSet, const TCampoCodificado& campo);
// The member's exit: its own, or the plain one.
void SaidaCampo(TDataSet* dataSet, const TCampoCodificado& campo);

// The exit of the edit: the member's exit, then its check; an abort of the check gives the edit
// back the focus.
void SaidaCampoEdit(QWidget* edit, TDataSet* dataSet, const TCampoCodificado& campo);
// The button's click: focus the edit, open the dialog, on a choice put the dataset into edit
// (an empty one inserts), write the code and run the exit (unless botaoSemSaida).
void CliqueCampo(QWidget* edit, TDataSet* dataSet, const TCampoCodificado& campo);

// Binds edit and button: F3, the button's click and the edit's exit. dataSet gives the dataset
// being edited at the time of the event.
void LigaCampoCodificado(tavro::ui::TDBEdit* edit, QToolButton* botao, std::function<TDataSet*()> dataSet,
                         TCampoCodificado campo);

// One row of a screen's table of coded fields: the edit and the button by object name.
struct TCampoTela {
    const char* edit;
    const char* botao;
    TCampoCodificado campo;
};

// A screen's coded fields as a table. Liga finds the controls under the screen by name and binds
// them; the screen's own handlers (b_bancoClick, DBEdit2Exit) call Clique and Saida with the
// control's name.
class TCamposCodificados {
public:
    TCamposCodificados() = default;
    TCamposCodificados(std::function<TDataSet*()> dataSet, std::vector<TCampoTela> campos);
    // Raises naming a control the screen does not have.
    void Liga(QWidget* tela);
    void Clique(const QString& botao) const;
    void Saida(const QString& edit) const;
    const TCampoTela& PorBotao(const QString& botao) const;
    const TCampoTela& PorEdit(const QString& edit) const;

private:
    QWidget* controle(const char* nome) const;
    std::function<TDataSet*()> m_dataSet;
    std::vector<TCampoTela> m_campos;
    QWidget* m_tela = nullptr;
};

}  // namespace tavro::entities
