#pragma once
// The save of a role row, shared by every role screen: what each role brings of the entity into
// its row (the table of the members), then apply, the role's link row made once, and the cache
// cleared. The save runs inside the detail screen's transaction and never ends it. Beside it what
// every role screen does the same way: the close question, the rule of the inactive entity, "&Grava"
// following the row's state, "&Novo" hidden.

#include "entities/entidade/entidade.h"

#include <QString>

#include <array>
#include <functional>

class QObject;
class QWidget;
class TDataSet;
class TDetailGridBase;
class TQuery;

namespace tavro::entities {

// How a member's code column is set before the save.
enum class TRegraCodigo {
    Nenhuma,      // the screen's new-row handler gives it, or the role has none
    NaInsercao,   // the entity code, only while the row is new (supplier)
    QuandoLivre,  // the entity code whenever no row of the role holds it yet (agent)
};

// How the entity is written into the row before the save.
enum class TEscritaPapel {
    Copia,           // the record filled from the entity, the role's columns of the copy map written on every save
    IdNome,          // the record filled; ID_ENTIDADE and NOME written on every save
    IdNomeEmEdicao,  // the record filled; ID_ENTIDADE and NOME written only while the row is edited
    SoId,            // the record's ID from the entity; the row's ID_ENTIDADE set to it
    Nenhuma,         // the record's ID from the entity; nothing written into the row
};

// One role screen's part of the save (its table and its column of the detail screen's
// Q_Parametro_Setup are the role's, InfoPapel).
struct TMembroPapel {
    Papel papel;
    const char* dataset;  // the role dataset's name on its screen
    TEscritaPapel escrita;
    TRegraCodigo codigo = TRegraCodigo::Nenhuma;
    const char* campoCodigo = nullptr;     // the code column the rule sets
    const char* consultaCodigo = nullptr;  // QuandoLivre: a row when the code is held (:p_codigo_entidade)
    bool poeEmEdicao = false;              // the row put into edit before the columns are written
};

// The nine members, one per role, in the roles' order.
const std::array<TMembroPapel, kPapeis>& MembrosPapel();
const TMembroPapel& MembroPapel(Papel papel);

// What a screen hands to the save.
struct TGravaPapel {
    TDataSet* papel = nullptr;                   // the role dataset, cached updates and its update object
    QString coluna;                              // the Q_Parametro_Setup column of the role
    TQuery* qryRelacEntidade = nullptr;          // the link: is there one
    TQuery* qryProxIdRelacEntidade = nullptr;    // the next link id (RESULT)
    TQuery* qryInsRelacEntidade = nullptr;       // the insert of the link
    const TMembroPapel* membro = nullptr;        // steps before the apply
    TEntidade* entidade = nullptr;               // the role unit's entity record
    std::function<void()> antesDeAplicar = {};   // runs in the protected block before the apply
    std::function<void()> depoisDeAplicar = {};  // runs after the apply, before the link
    bool edicaoRetomada = false;                 // the row's edit is the one a failed apply put back
    bool aposFalha = false;                      // the last save stored nothing: the next one reads the row again
};

// The three link queries on owner, each with the change tag after its first keyword ("" for none).
void CriaConsultasRelacionamento(QObject* owner, const QString& tag, TGravaPapel& grava);
// A save for the member of papel on the dataset and the three queries made on owner.
TGravaPapel NovaGravacao(QObject* owner, Papel papel, TDataSet* dataset, const QString& tag, TEntidade* entidade);

// Stores the role row of the entity open on the detail screen (F_Entidade2_Detalhe) and makes its
// link once. True whenever it returns; a failure after the entity's columns were written puts the
// row back into edit and propagates. Never starts, commits or rolls back a transaction.
bool GravaDados(TGravaPapel& grava);
// The protected part of the save alone: apply, the link made when missing, the cache cleared; a
// failure puts the row back into edit and propagates. After a save that stored nothing the row is
// first put on the row as the database now holds it, only the clerk's changes written over it
// (RetomaSobreAtual); a column another user changed too, said in its box, or a row removed
// meanwhile that the clerk does not insert again, stops the save (Abort) with nothing written.
void AplicaPapel(TGravaPapel& grava);

// The close question of a role screen: while the row is edited (and the extra condition holds)
// asks "Deseja gravar os dados?" (caption "Mensagem", Yes/No/Cancel); Yes runs salva. canClose
// is false on Cancel and after Yes until the save returned true; a failing save propagates. The
// edit a failed apply put back asks nothing once it holds nothing to save (the server stored that
// commit after all, its answer lost, and nothing was typed since): it is left.
void PerguntaGravar(TGravaPapel& grava, const std::function<bool()>& salva, bool& canClose,
                    const std::function<bool()>& condicao = {});
// The rule of the entity's activity: active, every control enabled and "&Grava" disabled; inactive,
// every control and tool button disabled but "&Sair".
void RegraAtividade(TDetailGridBase& tela, bool ativa);
// The entity open on the detail screen is active (its ativa is not 0).
bool EntidadeAtiva();
// "&Grava" enabled exactly while the dataset is in edit or insert state.
void GravaSegueEstado(TDetailGridBase& tela, const TDataSet* papel);
// "&Novo" hidden: invisible, no width.
void EscondeNovo(TDetailGridBase& tela);

}  // namespace tavro::entities
