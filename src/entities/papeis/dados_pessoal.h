#pragma once
// The role query of the staff screens (the employee's and the third party's) and what hangs on it:
// the filter of the open entity with "0 means any" for the RE number and the company, the update
// object of the role's columns, the data source, the save and its link queries; and the
// disability kinds both screens list.

#include "entities/papeis/colunas_pessoal.h"
#include "entities/papeis/grava_papel.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QObject;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::entities {

// When another entity's staff row holds the row's numeric reference: its refusal ("A Referência
// Numérica ...", information box) and true; false when none does (or the reference is empty).
bool RecusaReferenciaAlheia(TDataSet* funcionario);

struct TDadosPessoal {
    // The handlers below are dropped first: the screen is gone when its queries are freed.
    virtual ~TDadosPessoal();

    // The screen's handlers of the role query and of its data source's data and state changes.
    virtual void qryFuncionarioAfterInsert(TDataSet* dataSet) = 0;
    virtual void qryFuncionarioBeforePost(TDataSet* dataSet) = 0;
    // Applies and commits the posted row in the database's transaction (started when none is
    // open); a failure rolls back and propagates.
    virtual void qryFuncionarioAfterPost(TDataSet* dataSet);
    virtual void dsFuncionarioDataChange() = 0;

    TQuery* qryFuncionario = nullptr;
    TUpdateSQL* usqlFuncionario = nullptr;
    TDataSource* dsFuncionario = nullptr;
    TQuery* qryRelacEntidade = nullptr;
    TQuery* qryProxIdRelacEntidade = nullptr;
    TQuery* qryInsRelacEntidade = nullptr;
    TQuery* qryTipoDeficiencia = nullptr;

protected:
    // Makes the role query on dono: selecao is the screen's SELECT up to its WHERE, %1 standing for
    // the code descriptions and %2 for their joins; the rows are those of pessoal. Then the save
    // for entidade, each statement with tag after its first keyword, and the disability kinds.
    void CriaDadosPessoal(QObject* dono, TPessoal pessoal, const QString& selecao, const QString& tag, TEntidade* entidade);

    TGravaPapel m_grava;
};

}  // namespace tavro::entities
