#pragma once
// The host's standalone-note screen ("Nota Fiscal de Saída Manual"), the part of it the layouts
// read: for the service note the selected notes, their service items and their service-tax line;
// for every standalone note its print dialog, its report component and the rural property chosen.

#include "host/screens/nota_faturada.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

#include <QObject>

class TF_Nota_Avulsa : public QObject {
public:
    explicit TF_Nota_Avulsa(QObject* owner = nullptr);
    ~TF_Nota_Avulsa() override;

    TQuery* Q_NotaSaida;   // the notes whose keys stand in TAVRO.CLAUSULA_IN under CHAVE 0
    TQuery* Q_Itens;       // service items (sequencial_nota_saida)
    TQuery* Q_Tributacao;  // the service-tax line (sequencial_nota_saida)
    tavro::host::TPrintDialog* PrintDialog1;
    TRDprint* RDprint;
    double IdPropriedadeRural = 0;  // the rural property chosen on the screen (0: none)

    // Sets one of the screen's typed values by name (IdPropriedadeRural: a number); raises for an
    // unknown name or a value that is no number.
    void DefineValor(const QString& nome, const QString& valor);
    // The keys whose notes the screen lists, by its statement: the manual notes.
    static QList<double> NotasDaLista(const QList<double>& keys);
};
