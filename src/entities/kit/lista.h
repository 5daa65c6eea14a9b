#pragma once
// A list block of a role screen: a read-only grid over a query with cached updates, the query's
// update object and data source, and the buttons beside the grid (Adiciona, Modifica, Exclui; a
// list of two has no Modifica) with the grid's pop-up menu and double click. And the steps every
// list runs: open it by the role's key, run an entry operation on its row dialog, write its cached
// changes at once, delete its current row at once.

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QToolButton;
class QWidget;
class QObject;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBGrid;
class TForm;
}  // namespace tavro::ui

namespace tavro::framework {
class TDBGrid;
}

namespace tavro::entities {

template <class G> struct TBlocoLista {
    G* Grade = nullptr;
    QToolButton* Adiciona = nullptr;
    QToolButton* Modifica = nullptr;
    QToolButton* Exclui = nullptr;
    TQuery* Query = nullptr;
    TDataSource* Fonte = nullptr;
    TUpdateSQL* Atualizacao = nullptr;
};

// The data side of a list: the query on "Data_Base" with cached updates, its key parameter (a
// number; nullptr: none), the update object with its statements (nullptr: none; an empty statement
// stays unset) and the data source.
struct TDadosLista {
    const char* query;
    QString sql;
    const char* parametro;
    const char* atualizacao;
    QString insercao, alteracao, exclusao;
    const char* fonte;
};
void CriaDadosLista(QObject* dono, const TDadosLista& dados, TQuery*& query, TUpdateSQL*& atualizacao, TDataSource*& fonte);
template <class G> void CriaDadosLista(QObject* dono, TBlocoLista<G>& bloco, const TDadosLista& dados)
{
    CriaDadosLista(dono, dados, bloco.Query, bloco.Atualizacao, bloco.Fonte);
}

// The update object alone: its name and statements.
TUpdateSQL* NovaAtualizacao(QObject* dono, const char* nome, const QString& insercao, const QString& alteracao,
                            const QString& exclusao);

// A column of a list grid: field and title.
using TColunaLista = std::pair<const char*, const char*>;
// The read-only grid of a list on fonte with its columns, each largura wide.
tavro::ui::TDBGrid* CriaGrade(QWidget* pai, const char* nome, TDataSource* fonte, std::initializer_list<TColunaLista> colunas,
                              int largura);

// The names of a list's buttons and of its pop-up menu with its three items.
struct TNomesBotoes {
    const char* adiciona;
    const char* modifica;
    const char* exclui;
    const char* menu;
    const char* const* itens;
};
// The three buttons in a column beside the grid (in pai's box layout), the pop-up menu whose items
// click them and the double click that clicks Modifica.
void BotoesLista(QWidget* grade, std::function<void(QObject*)>& duploClique, QWidget* pai, const TNomesBotoes& nomes,
                 QToolButton*& adiciona, QToolButton*& modifica, QToolButton*& exclui);
template <class G> void BotoesLista(TBlocoLista<G>& bloco, QWidget* pai, const TNomesBotoes& nomes)
{
    BotoesLista(bloco.Grade, bloco.Grade->OnDblClick, pai, nomes, bloco.Adiciona, bloco.Modifica, bloco.Exclui);
}
// Buttons of the given names and captions in a column added to caixa, the column's stretch below.
void ColunaBotoes(QWidget* pai, QBoxLayout* caixa,
                  std::initializer_list<std::pair<QToolButton**, std::pair<const char*, const char*>>> botoes,
                  bool soTexto = false);

// Opens (again) a list by its key parameter.
void AbreLista(TQuery* lista, const char* parametro, double chave);

// The entry operation a list button runs on its row dialog.
enum class TOperacaoLista { Novo, Altera, Exclui };
// Sets a dialog made through the registry up before it is used; false: it is not the class asked
// for ("A tela <classe> não está disponível.").
using TPreparaDialogo = std::function<bool(tavro::ui::TForm*)>;
// Runs the operation on a dialog already made (nullptr: the class is not registered: the error
// "A tela <classe> não está disponível.").
void OperaDialogo(tavro::ui::TForm* dialogo, const QString& classe, TQuery* lista, TOperacaoLista operacao);
// Creates the dialog (owned by dono) through the screen registry, prepara sets it up, runs the
// operation and releases the dialog (also on failure); engoleFalhas: a failure inside ends silently,
// but a lost connection, which is raised as it is.
void OperaLista(const QString& classe, TQuery* lista, TOperacaoLista operacao, bool engoleFalhas, QWidget* dono = nullptr,
                const TPreparaDialogo& prepara = {});
// A dialog that edits and saves its own row: created (owned by dono) through the screen registry,
// prepared by prepara, shown modally and released (also on failure).
void AbreDialogo(const QString& classe, QWidget* dono, const TPreparaDialogo& prepara);

// Writes the cached changes of lista at once; on failure they are dropped, the current row's
// refused insert or edit is open again with what was typed, and the failure raised.
void GravaJa(TQuery* lista);
// Asks "Deseja excluir registro?" and on yes deletes the current row of lista and writes it at once.
void ExcluiJa(TQuery* lista);

}  // namespace tavro::entities
