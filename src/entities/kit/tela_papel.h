#pragma once
// The base of every role screen: the role row (its dataset, update object and source) with the
// role save, the row's coded fields, the entity header block, the screen's pages as a table, and the
// helpers every role screen's handlers use. A screen derives from TTelaPapel<TF_DetailGrid2> (or
// TF_DetailGrid5) and writes only what is its own: statements, columns, controls, rules and handlers.

#include "entities/entidade/entidade.h"
#include "entities/kit/campo_codificado.h"
#include "entities/kit/ligacoes.h"
#include "entities/papeis/grava_papel.h"
#include "platform/ui/dialogs.h"

#include <QShowEvent>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QWidget;
class TDataSource;
class TDetailGridBase;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

namespace tavro::entities {

// The tests' way to what a role screen keeps private and has no object name to be found by (its
// lists, handlers, state): each role screen befriends its own, which only its tests define.
template <class Tela> struct TAcessoTeste;

// One page of a screen's page control: where its pointer goes, its object name and caption.
struct TAba {
    ui::TTabSheet** aba;
    const char* nome;
    const char* titulo;
};

// The role row's objects and their names on the screen.
struct TDefinicaoPapel {
    const char* query;   // the role dataset
    QString sql;         // its statement
    const char* update;  // its update object
    const char* fonte;   // its data source
    QString tag;         // the change tag of the link queries ("" for none)
};

// What a role screen holds besides its form; TTelaPapel joins it to the form class.
class TPapelTela {
public:
    TPapelTela(TDetailGridBase& tela, Papel papel);
    virtual ~TPapelTela();
    TPapelTela(const TPapelTela&) = delete;
    TPapelTela& operator=(const TPapelTela&) = delete;

    // The role row is being edited (edit or insert).
    bool EmEdicao() const;
    // The row into edit when it is browsed.
    void PoeEmEdicao();
    // The same after a failed save: the edit is the one the failure put back, which the close asks
    // about only once it holds something to save; the next save first reads the row again.
    void RetomaEdicao();
    // The role row's field.
    TField* Campo(const char* nome) const;
    // The screen's control by object name; nullptr when it has none.
    QWidget* Controle(const QString& nome) const;
    // The role save of the row (see GravaDados of the role save).
    bool GravaDados();
    // The row the detail screen kept from a save whose transaction its commit lost or had refused,
    // put back on the role row as it was typed (TF_Entidade2_Detalhe::RetomaPapelRetido).
    void RetomaRetido();
    // A column of the entity open on the detail screen.
    static QVariant EntidadeDetalhe(const char* coluna);

    TQuery* QueryPapel() const { return m_query; }
    TUpdateSQL* UpdatePapel() const { return m_update; }
    TDataSource* FontePapel() const { return m_fonte; }

protected:
    // The role dataset (cached updates, its update object set), its update object (statements left
    // to the screen) and source, and the role save with its three link queries.
    void CriaPapel(const TDefinicaoPapel& definicao);
    // The header block "pnlCabecalho": the detail screen's entity code and name, as labelled texts
    // ("Código", "Nome") in a row of pai; the screen adds its own beside them.
    QHBoxLayout* CriaCabecalho(QWidget* pai);
    // The pages of pc in their order, each with its pointer set and a vertical layout unless semLayout.
    static void CriaAbas(ui::TPageControl* pc, std::span<const TAba> abas, bool semLayout = false);
    // The screen's coded fields on the role dataset, bound under the screen.
    void LigaCamposCodificados(std::vector<TCampoTela> campos);
    // The role row of the detail screen's entity: the dataset reopened with its parameter (named
    // parametro) set to the entity's ID_ENTIDADE.
    void AbrePapel(const char* parametro = "ID_ENTIDADE");

    TEntidade m_entidade;  // the entity whose role row is edited (the role save fills it)
    TGravaPapel m_grava;
    TCamposCodificados m_campos;

private:
    TDetailGridBase& m_tela;
    Papel m_papel;
    TQuery* m_query = nullptr;
    TUpdateSQL* m_update = nullptr;
    TDataSource* m_fonte = nullptr;
};

// A role screen on its form class: the save, leaving and the close question as every role does
// them; a screen overrides what differs.
template <class Forma> class TTelaPapel : public Forma, public TPapelTela {
public:
    TTelaPapel(QWidget* owner, Papel papel) : Forma(owner), TPapelTela(*this, papel) {}

    void B_GravaClick(QObject*) override
    {
        if (GravaDados())
            this->SetModalResult(ui::mrOk);
    }
    void B_SairClick(QObject*) override { this->SetModalResult(ui::mrCancel); }
    void FormCloseQuery(QObject*, bool& canClose) override
    {
        PerguntaGravar(
            m_grava, [this] { return GravaDados(); }, canClose);
    }

protected:
    // Once the screen's own show is done, the row the detail screen kept after a commit that
    // stored nothing is put back as typed.
    void showEvent(QShowEvent* event) override
    {
        Forma::showEvent(event);
        if (!event->spontaneous())
            RetomaRetido();
    }
};

}  // namespace tavro::entities
