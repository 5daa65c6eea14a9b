#pragma once
// The row-dialog frame of the role screens' lists: a data source on the row being edited, coded
// fields (edit, lookup button, F3, description by the exit), and, for the dialogs that save their
// row themselves, the save (apply, back into edit and the error on failure, commit the cache), the
// question on closing ("Deseja gravar os dados?"), Novo after a save, Grava and Sair. A dialog
// derives from TDialogoLinha<TF_DetailGrid2> or TDialogoLinha<TF_DetailGrid5>.

#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"

#include <functional>

class QFormLayout;
class QToolButton;
class TDataSource;
class TField;
class TQuery;

namespace tavro::ui {
class TDBEdit;
}

// Who saves a row dialog's row.
enum class TGravacaoLinha {
    PelaLista,    // the list's entry operation, on the form's own buttons and closing
    PeloDialogo,  // the dialog: its save, the closing question, Novo, Grava and Sair below
};

template <class Forma> class TDialogoLinha : public Forma {
public:
    TDialogoLinha(QWidget* owner, TGravacaoLinha gravacao);

    // The controls' source; it follows the query the dialog edits.
    TDataSource* Fonte = nullptr;

    // The row's query: the caller's (MainTable) unless the dialog owns one.
    virtual TQuery* Item() const;
    // Applies the row's cached updates and commits the cache; on failure the row goes back into
    // edit and the error goes on. AntesDeGravar runs first, ItemGravado after the commit.
    bool GravaItem();

    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_SairClick(QObject* sender) override;

protected:
    // Before the apply of each save (a key numbered at the save).
    virtual void AntesDeGravar() {}
    // After a save that stored the row (the owner's list may follow it).
    virtual void ItemGravado() {}
    bool EmEdicaoLinha() const;
    // The row's field.
    TField* Campo(const char* nome) const;
    // A bound edit with its caption on a new form row; botao: its lookup button beside it.
    tavro::ui::TDBEdit* Edita(const char* nome, const char* campo, const QString& rotulo, QToolButton** botao = nullptr,
                              const char* nomeBotao = nullptr);
    // The lookup button: focus the edit, pesquisa() gives the code (Null: none), written into the
    // field in edit, then the exit. F3 in the edit clicks the button.
    void LigaPesquisa(tavro::ui::TDBEdit* edit, QToolButton* botao, const QString& campo, std::function<QVariant()> pesquisa);
    // TF_PesquisaGlobal over sql: the value of resultado of the accepted row.
    QVariant Pesquisa(const QString& sql, int resultado, bool palavra);
    // Puts the row into edit when it is browsing.
    void PoeEmEdicao();
    // The form of the dialog's rows, made at its first use where the frame's constructor left the
    // screen's layout (a dialog of its own layout has none).
    QFormLayout* Formulario();

private:
    bool m_gravaPropria;  // saved by the dialog
    int m_lugarForm = 0;
    QFormLayout* m_form = nullptr;
};

extern template class TDialogoLinha<TF_DetailGrid2>;
extern template class TDialogoLinha<TF_DetailGrid5>;
