#pragma once
// The two lookups of the sales configuration made for each note: the printer port of the note's
// invoicing type and the series of the note's company. Both read the current row of Q_Imprime_Nota.

#include <QString>

class TDataSet;
class TRDprint;

namespace tavro::printing::outbound {

// The invoicing type of a note: "NS"/"99" 4, "NA"/"150" 5, any other pair 3 (exact texts).
double TipoFaturamento(const QString& especie, const QString& categoria);

// Where the note's output goes: PortaComunicacao of rd becomes porta_impressora of the note's
// invoicing type (NULL: empty, the component's default), before the report is opened. An invoicing
// type without a row refuses the note, before the open: "Não há cadastro de porta para impressão
// para o tipo de faturamento." (a warning, or the receiver of refusals), then the silent abort. tag:
// the statements' change tag, empty for none. The port is only ever looked up in the configured port
// table of the printer device.
void DefinePortaImpressao(TRDprint& rd, const TDataSet& nota, const QString& tag);

enum class VarianteSerie {
    Estrita,            // a missing series (NULL, or no row) refuses the note, the company named
    ControleNumeracao,  // "1" when controla_numeracao_nota is 0, else the series
};

// The series of the note's company for its update. The strict variant refuses a missing series
// with a warning; raised while the note is built, the refusal rolls the note back and shows nothing
// of it.
QString BuscaSerieEmpresa(const TDataSet& nota, VarianteSerie variante, const QString& tag);

// The strict variant's message for a company.
QString MensagemSerie(double empresa);

}  // namespace tavro::printing::outbound
