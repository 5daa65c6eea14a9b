#pragma once
// The host's returns screen ("Devoluções Notas Saída") as the return-note layouts see it: its print
// dialog, the query of the returns chosen on it, the rural property chosen on it and its report
// component. The layouts only read them.

#include "host/screens/nota_faturada.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

#include <QList>
#include <QObject>
#include <QString>

class TF_Devolucao_Nota_Saida : public QObject {
public:
    explicit TF_Devolucao_Nota_Saida(QObject* owner = nullptr);
    ~TF_Devolucao_Nota_Saida() override;

    QString Caption;
    tavro::host::TPrintDialog* PrintDialog1;
    TQuery* Q_Devolucao;  // the chosen returns; the current row is the return under the cursor
    TRDprint* RDprint1;   // UsaGerenciadorImpr true

    // The screen's private value: the rural property chosen on it (0: none).
    double IdPropriedadeRural = 0;

    // ----- what the host does before calling a layout
    // Opens Q_Devolucao on the returns of the keys, standing on the first key's row.
    void AbreDevolucoes(const QList<double>& keys);
    // Sets one of the screen's typed values by name (IdPropriedadeRural: a number); raises for an
    // unknown name or a value of the wrong type.
    void DefineValor(const QString& nome, const QString& valor);
    // The keys whose returns the screen lists, by its statement.
    static QList<double> DevolucoesDaLista(const QList<double>& keys);
};
