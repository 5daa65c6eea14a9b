#pragma once
// The role query of the staff screens (the employee's and the third party's) and what hangs on it:
// the filter of the open entity with "0 means any" for the RE number and the company, the update
// object of the role's columns, the data source, the save and its link queries, all on the
// role-screen base; the disability kinds both screens list, and the rules both apply to a row.

#include "entities/kit/tela_papel.h"
#include "entities/papeis/colunas_pessoal.h"
#include "framework/c_detail_grid2.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QObject;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::entities {

// Whether another entity's staff row holds the row's numeric reference (the employee's empty
// reference never; the third party's is looked up as 0).
bool ReferenciaAlheia(TDataSet* funcionario, TPessoal pessoal);
// The refusal of such a row: "A Referência Numérica ... já está cadastrada para o funcionário: ...".
QString MensagemReferenciaAlheia(TDataSet* funcionario, TPessoal pessoal);
// Whether the row is new and the company already employs its entity: the employee looks for a
// staff row of its own kind in the company, the third party for an employee not dismissed.
bool JaEmpregado(TDataSet* funcionario, TPessoal pessoal);
// The refusal of such a row: "O Funcionário: ... já cadastrado para empresa ...".
QString MensagemJaEmpregado(TDataSet* funcionario);

// The permissions that work only with another one: cleared in the row when that one is.
void LimpaPermissoesDependentes(TDataSet* funcionario);
// The disability's kind cleared without a disability; true (refused) when a disability has none.
bool SemTipoDeficiencia(TDataSet* funcionario);
// The cattle purchase order's cancel right, while unset, from the value the row shows.
void CopiaCancelaOrdemGado(TDataSet* funcionario);

// The staff screens' base: a role screen on TF_DetailGrid2 whose role row is a staff row.
class TDadosPessoal : public TTelaPapel<TF_DetailGrid2> {
public:
    TDadosPessoal(QWidget* owner, TPessoal pessoal);
    // The handlers below are dropped first: the screen is gone when its queries are freed.
    ~TDadosPessoal() override;

    // The screen's handlers of the role query and of its data source's data and state changes.
    virtual void qryFuncionarioAfterInsert(TDataSet* dataSet) = 0;
    virtual void qryFuncionarioBeforePost(TDataSet* dataSet) = 0;
    // Applies and commits the posted row in the database's transaction (started when none is
    // open); a failure rolls back and propagates.
    virtual void qryFuncionarioAfterPost(TDataSet* dataSet);
    virtual void dsFuncionarioDataChange() = 0;

    // The role row's objects under the names the screens use.
    TQuery* qryFuncionario = nullptr;
    TUpdateSQL* usqlFuncionario = nullptr;
    TDataSource* dsFuncionario = nullptr;
    TQuery* qryTipoDeficiencia = nullptr;

protected:
    // Makes the role query: selecao is the screen's SELECT up to its WHERE, %4 standing for the
    // staff row's columns (the pictures' null: see LeImagem), %1 for the code descriptions and %2
    // for their joins; the rows are those of the screen's kind. Then the
    // save, each statement with tag after its first keyword, and the disability kinds.
    void CriaDadosPessoal(const QString& selecao, const QString& tag);

private:
    TPessoal m_pessoal;
};

}  // namespace tavro::entities
