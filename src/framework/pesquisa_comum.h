#pragma once
// What the lookup dialogs of generations 2 and 5 share: the wrapped statement with its markers, the
// search panel (column, operator, word, case option) and the search condition, whose value always
// reaches the statement as a bound parameter.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class TQuery;

namespace tavro::framework {

class TColumn;
class TDBGrid;

// Name of the bound parameter that carries the search value.
inline const QString kParametroPesquisa = QStringLiteral("PESQUISA_VALOR");

// Operator lists of the search panels.
QStringList OperadoresGeracao2();  // "Contendo", "Iniciado", "Finalizado", "=", ...
QStringList OperadoresGeracao5();  // "Iniciado", "Finalizado", "Contendo", "=", ...

// The predicate for operator and value: "LIKE :PESQUISA_VALOR" or "<op> :PESQUISA_VALOR"; valor
// receives the value to bind (trimmed, with the '%' of the LIKE forms).
QString PredicadoPesquisa(const QString& operador, const QString& valorDigitado, QString& valor);

// The controls of a search panel.
struct PainelPesquisa {
    QWidget* Panel = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
};
PainelPesquisa NovoPainelPesquisa(QWidget* parent, const QStringList& operadores, int height);

// Statement lines: head, the caller's statement, tail, the WHERE and ORDER BY markers.
void MontaSqlPesquisa(TQuery& query, const QString& head, const QString& sql, const QString& tail);

// Steps of the search on the query's statement (not opened): the previous condition between the
// markers is dropped and "WHERE <column expression> <predicate>" inserted after the WHERE marker,
// the value bound. The column is the entry chosen in ComboBox1 (a result column name).
void AplicaPesquisa(TQuery& query, const PainelPesquisa& painel);

// Fills ComboBox1 with the open query's column names.
void PreencheColunas(const TQuery& query, QComboBox* combo);
// Selects the entry (0-based) when it exists.
void SelecionaItem(QComboBox* combo, int index);

}  // namespace tavro::framework

#include "platform/ui/forms.h"

class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TDataSource;

namespace tavro::framework {

// How a lookup dialog is made.
struct ModeloPesquisa {
    const char* nome;  // form name
    int largura, altura;
    bool localizaNaBarra;    // the search button is B_Localiza in the tool bar (else B_Pesquisa)
    QStringList operadores;  // empty: no standard search panel (the heir builds its own)
    int alturaPainel;
    const char* pesquisar1;  // caption of Pesquisar1
    const char* item2;       // name of the item of PopupMenu2
    const char* caption2;    // its caption
};

// The parts every lookup dialog has: the tool bar (B_OK, B_Cancela, the search button), the query
// and its data source, the search panel, the two pop-up menus and their mechanical handlers.
class TPesquisaBase : public tavro::ui::TForm {
    Q_OBJECT
public:
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    TQuery* Query = nullptr;
    TDataSource* DataSource1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

    int ResultField = 1;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    // The predicate for an operator and a value; the value is bound, never written into the text.
    QString Predicado(const QString& operador, const QString& valor);

    virtual void B_OKClick(QObject* sender);
    virtual void B_CancelaClick(QObject* sender);
    virtual void DBGrid3D1DblClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void Pesquisar1Click(QObject* sender);
    virtual void OK1Click(QObject* sender);
    virtual void Cancela1Click(QObject* sender);
    virtual void Word_SearchChange(QObject* sender);
    virtual void Word_SearchKeyDown(QObject* sender, int& key);
    virtual void B_SairClick(QObject* sender);
    virtual void B_SairClick2(QObject* sender);

protected:
    TPesquisaBase(QWidget* owner, const ModeloPesquisa& modelo);
    // The search button (B_Pesquisa or B_Localiza) and the grid, set by the heir.
    QToolButton* m_botaoPesquisa = nullptr;
    QWidget* m_grade = nullptr;
    QAction* m_item2 = nullptr;  // Pesquisar2 / Localizar1: search, then focus the grid
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_toolBar = nullptr;
    PainelPesquisa m_painel;
    // DBGrid1: the read-only grid over the query, bound to the dialog's handlers.
    TDBGrid* NovaGrade(const std::function<void(TColumn*)>& titleClick);
    // Shows or hides the search panel, its button and its menu item.
    void MostraPesquisa(bool pesquisa);
    // Shows the dialog; the value of column resultField (1-based) of the accepted row, or Null.
    // The query is closed afterwards.
    QVariant Resultado(int resultField);
    // Runs the search of generation 5 (the search, then: one row accepts, several go to the
    // first row and end the click silently).
    void aceitaUnico();

private:
    QString m_valorPredicado;
};

}  // namespace tavro::framework
