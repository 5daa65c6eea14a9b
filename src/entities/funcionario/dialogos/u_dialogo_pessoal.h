#pragma once
// What the company and subordinate dialogs share: a cached-update query of their own over one staff
// member's rows, the new row's staff code, the key numbered from its sequence at every save, the
// duplicate's message by the unique constraint's name, the name label refreshed with the data, and
// Novo after a save.

#include "entities/kit/dialogo_linha.h"

class QLabel;
class TUpdateSQL;

// The dialog's save: the unique constraint and its message, the key's sequence and field.
struct TRegraPessoal {
    const char* restricao;
    const char* repetido;
    const char* sequencia;
    const char* chave;
};

class TDialogoPessoal : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
public:
    TDialogoPessoal(QWidget* owner, TRegraPessoal regra);

    TQuery* Item() const override { return m_query; }
    void B_NovoClick(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;

protected:
    // The dialog's query with its update object: cached, shown, its errors mapped.
    void Liga(TQuery* query, TUpdateSQL* atualizacao);
    // Keeps the staff code, opens the query (its parameters already set), inserts when insere.
    void Prepara(int funcionario, bool insere);
    // A label on a form row of its own.
    QLabel* Rotulo(const char* nome);
    int Funcionario() const { return m_funcionario; }
    // The saved row's key.
    int Sequencia() const;
    // Novo after the save: another new row.
    virtual void NovaLinha() = 0;
    // The name the row's code gives, into the label.
    virtual void MostraNome() = 0;
    void AntesDeGravar() override;

private:
    TRegraPessoal m_regra;
    TQuery* m_query = nullptr;
    int m_funcionario = 0;
};
