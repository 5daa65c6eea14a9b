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

#include <optional>

class TF_Devolucao_Nota_Saida : public QObject {
public:
    explicit TF_Devolucao_Nota_Saida(QObject* owner = nullptr);
    ~TF_Devolucao_Nota_Saida() override;

    QString Caption;
    tavro::host::TPrintDialog* PrintDialog1;
    TQuery* Q_Devolucao;  // the chosen returns and the one stood on (ID_CURSOR); the current row is the one under the cursor
    TRDprint* RDprint1;   // UsaGerenciadorImpr true

    // The screen's private value: the rural property chosen on it (0: none).
    double IdPropriedadeRural = 0;

    // ----- what the host does before calling a layout
    // Opens Q_Devolucao on the returns of the keys and the return the user stands on, `cursor` (the
    // first key when none is given), standing on that return's row.
    void AbreDevolucoes(const QList<double>& keys, std::optional<double> cursor = std::nullopt);
    // Sets one of the screen's typed values by name (IdPropriedadeRural: a number); raises for an
    // unknown name or a value of the wrong type.
    void DefineValor(const QString& nome, const QString& valor);
    // The keys whose returns the screen lists, by its statement.
    static QList<double> DevolucoesDaLista(const QList<double>& keys);
};
