#pragma once
// The host's certificate and transit-guide screen "Parâmetros de Impressão do Certificado / Guia":
// for one printed standalone note, what a sanitary certificate or a transit guide needs beyond the
// note (series, temperature, copies, seal, transport, plate, S.I.F., origin, observations), its
// report query and its report component. The host fills and opens everything, calls the firm's
// export with the address of its reference to the screen and closes RDprint1 afterwards.
//
// The screen's methods under "carried by the library" are defined in the plug-in
// (printing/certificates); the host never calls them.

#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/memo.h"
#include "platform/ui/numedit.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public tavro::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner = nullptr);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    // ----- components
    TQuery* Q_Relatorio;               // the certificate's rows (NOTA_SAIDA: the note's key)
    TQuery* Q_RelatorioSelvino;        // the same rows with CODIGO_PRODUTO_SIF
    TQuery* Q_Verifica_Imprime_Dados;  // IMPRIME_DADOS_CERTIFICADO (CODIGO_EMPRESA)
    TQuery* Q_Parametro_Impressao;     // the company's defaults (CODIGO_EMPRESA)
    TQuery* Q_Empresa;                 // the note's company: CIDADE "city - state", NOME_EMPRESA
    TRDprint* RDprint1;
    tavro::ui::TEdit* edSerie;
    tavro::ui::TEdit* edGrau1;
    tavro::ui::TEdit* edGrau2;
    tavro::ui::TNumEdit* edVias;
    tavro::ui::TEdit* edMeioTransporte;
    tavro::ui::TEdit* edPlaca;
    tavro::ui::TEdit* edNumeroLacre;
    tavro::ui::TcxTimeEdit* AdrockDateTimeEdit3;
    tavro::ui::TEdit* EdtSif;
    tavro::ui::TEdit* edtEstabelecimentoOrigem;
    tavro::ui::TMemo* Memo1;
    QGroupBox* rgTipoDocumento;  // "Guia Trânsito" = 0, "Certificado Sanitário" = 1
    QPushButton* B_Visualiza;

    // ----- private fields, in their order
    int ColunaBase = 0;
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    QString ConsignatarioPrimeiro;
    QString ConsignatarioAtual;
    QString DestinoPrimeiro;
    QString DestinoAtual;
    bool Diversos = false;
    bool DiversosAvaliado = false;

    // ----- carried by the library
    void VerificaConsignatarioDestino();
    QString TrocaQuebraLinhaPorEspaco(const QString& texto) const;

    // ----- the host's side
    // The export the print button calls, with its name (which picks the page and the report query).
    using Exportacao = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao**);
    void SetExportacao(const QString& nome, Exportacao exportacao);
    // Loads the screen for the note: its company and the company's defaults into the edits.
    void AbreNota(double sequencialNotaSaida);
    // A typed value by the component's name (edits, memo, time as HH:MM, rgTipoDocumento 0 or 1,
    // ColunaBase); raises for an unknown name or a value the component does not take.
    void InformaValor(const QString& nome, const QString& valor);
    // The print button: the host's sequence around the export.
    void B_VisualizaClick(QObject* sender);
    int TipoDocumento() const;

    // The page the host opens RDprint1 with for an export: the rows and columns its form prints.
    struct Pagina {
        int linhas;
        int colunas;
        bool codigoProdutoSif;  // the report query with CODIGO_PRODUTO_SIF
    };
    static Pagina PaginaDe(const QString& exportacao);
    // The keys whose notes the screen prints, by its report query: printed manual notes with
    // service items.
    static QList<double> NotasDaLista(const QList<double>& keys);

private:
    // Q_Empresa and Q_Verifica_Imprime_Dados on the note's company.
    void abreEmpresa();

    double m_nota = 0;
    QString m_nomeExportacao;
    Exportacao m_exportacao = nullptr;
    QRadioButton* m_guia;
    QRadioButton* m_certificado;
};
