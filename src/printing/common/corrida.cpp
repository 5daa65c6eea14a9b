#include "printing/common/corrida.h"

#include "host/screens/nota_faturada.h"
#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "platform/report/refusals.h"

namespace tavro::printing {

void AplicaPagina(TRDprint& rd, const Pagina& p)
{
    if (p.linhas)
        rd.TamanhoQteLinhas = *p.linhas;
    if (p.colunas)
        rd.TamanhoQteColunas = *p.colunas;
    if (p.lpp)
        rd.TamanhoQteLPP = *p.lpp;
    if (p.fonte)
        rd.FonteTamanhoPadrao = *p.fonte;
    if (p.spooler)
        rd.UsaGerenciadorImpr = *p.spooler;
    if (p.preview)
        rd.OpcoesPreview.Preview = true;
}

bool EscolheImpressora(TRDprint& rd, Escolha escolha, host::TPrintDialog* dialogo)
{
    if (escolha != Escolha::PrintDialog1 && escolha != Escolha::PrintDialog1Setup)
        return true;
    if (!dialogo)
        throw Exception(QStringLiteral("A impressão pede o diálogo de impressão da tela, que ela não tem."));
    // Shown once a run: the answer the host kept from its first call holds for its calls again.
    if (const std::optional<report::PrinterAnswer> mantida = report::KeptPrinterAnswer(report::PrinterPrompt::PrintDialog)) {
        if (!mantida->answer.accepted)
            return false;
        dialogo->PrinterName = mantida->answer.printerName;
        dialogo->Copies = mantida->answer.copies;
    } else {
        const bool confirmado = dialogo->Execute();
        report::KeepPrinterAnswer(report::PrinterPrompt::PrintDialog,
                                  {{confirmado, dialogo->PrinterName, dialogo->Copies, false}});
        if (!confirmado)
            return false;
    }
    rd.ImpressoraPadrao = dialogo->PrinterName;
    return true;
}

namespace {

bool MostraSetup(Escolha escolha)
{
    return escolha == Escolha::Setup || escolha == Escolha::PrintDialog1Setup;
}

}  // namespace

void AbreRelatorio(TRDprint& rd, Escolha escolha)
{
    rd.Abrir();
    // A cancelled set-up has abandoned the report: nothing of it goes out.
    if (MostraSetup(escolha) && !rd.Setup())
        Abort();
}

bool PreparaCorrida(TRDprint& rd, const Corrida& c)
{
    if (!EscolheImpressora(rd, c.escolha, c.dialogo))
        return false;
    if (c.antes)
        c.antes();
    AplicaPagina(rd, c.pagina);
    rd.Abrir();
    // The run's one set-up, kept for the host's calls again; cancelled, as in AbreRelatorio.
    if (MostraSetup(c.escolha) && !rd.SetupDaSelecao())
        Abort();
    bool documentos = false;
    try {
        documentos = c.seleciona();
    } catch (...) {
        if (rd.Aberto())
            rd.Descartar();
        throw;
    }
    if (!documentos) {
        // Nothing selected: no blank form goes to the printer.
        rd.Descartar();
        return false;
    }
    AplicaBotaoPreview(rd, c.botaoPreview);
    return true;
}

void AplicaBotaoPreview(TRDprint& rd, BotaoPreview botao)
{
    if (botao == BotaoPreview::DoHost)
        return;
    rd.OpcoesPreview.BotaoImprimir = botao == BotaoPreview::SemImpressao && rd.OpcoesPreview.Preview ? Inativo : Ativo;
}

}  // namespace tavro::printing
