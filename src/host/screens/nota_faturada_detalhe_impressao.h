#pragma once
// The host's invoiced-note print screen ("Detalhe Nota Faturada") as the bank-slip layouts see it:
// the titles to charge through a bank and the report component the slips are printed on.

#include "platform/db/query.h"
#include "platform/report/rdprint.h"

#include <QList>
#include <QObject>
#include <QString>

class TF_Nota_Faturada_Detalhe_Impressao : public QObject {
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QObject* owner = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    QString Caption() const { return QStringLiteral("Detalhe Nota Faturada"); }

    // The open titles (not settled) of the notes selected under CHAVE 0 whose collection kind is a
    // bank slip ('CO') of the bank chosen (0: every bank), one row a slip, in the order of the
    // slips. Parameters: numero_primeiro_boleto, codigo_banco, data_base (the indexes' date).
    TQuery* Q_Impressao_Boleto;
    // 24 x 82, 12 cpi, 6 lpi, no preview, no cancel handler.
    TRDprint* RDprint;

    // What the screen sets before calling a slip export: the user's first slip number, the bank
    // and today as the indexes' base date. The query is left closed: the layout opens it.
    void PreparaBoletos(double numeroPrimeiroBoleto, double codigoBanco = 0);

    // The notes of `notas` that have an open title to slip, of any bank, by the query's own joins
    // and conditions.
    static QList<double> NotasComBoletos(const QList<double>& notas);
};
