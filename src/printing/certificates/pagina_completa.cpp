// The full-page run: item check, items with page breaks, observation slices at the foot of the first
// page's body and again at the foot of the last page, fill lines of "x" and the footer on every page.

#include "printing/certificates/certificado.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"

namespace tavro::printing::certificates {

void ImprimeCompleto(Tela** referencia, const MembroCompleto& membro)
{
    Tela& tela = **referencia;
    const bool comestivel = VerificaComestivel(tela, membro.marcador);
    const FormaCompleta& f = comestivel ? *membro.comestivel : *membro.outro;
    TQuery& rel = *tela.Q_Relatorio;
    TRDprint& rd = *tela.RDprint1;
    Contexto c(tela);
    c.comestivel = comestivel;

    rel.First();
    c.consignatario = Texto(rel, "CONSIGNATARIO");
    c.embarcador = Texto(rel, "EMBARCADOR");

    // At most eight observation lines; a longer text is cut to them, or (cortaLongo false) reserves
    // none and follows the items from the body's top row.
    const int limite = 8 * membro.fatia;
    auto textoObservacao = [&] {
        QString t = Apara(tela.Memo1->Text());
        if (membro.cortaLongo && t.size() > limite)
            t.truncate(limite);
        return t;
    };
    QString obs = textoObservacao();
    const int tamanho = int(obs.size());
    const int k = tamanho == 0 || tamanho > limite ? 0 : (tamanho + membro.fatia - 1) / membro.fatia;
    const int fim = f.F + f.R;  // the first row below the body
    int S;                      // the last fill row
    if (tamanho == 0)
        S = f.F + (f.preencheVazio ? f.preencheVazio : f.R) - 1;
    else if (k == 0)
        S = f.F;
    else
        S = fim - 1 - k;

    int L = f.F;
    int contagem = 0;
    const int colunaPreenche = f.preenche ? f.preenche : f.observacao;
    auto rodape = [&](bool quebra) { ImprimeCelulas(c, quebra && !f.rodapeQuebra.empty() ? f.rodapeQuebra : f.rodape); };
    auto novaPagina = [&] {
        rd.NovaPagina();
        L = f.F;
        c.peso = 0;
        c.quantidade = 0;
    };
    auto fatia = [&] {
        rd.ImpF(L, f.observacao, tela.TrocaQuebraLinhaPorEspaco(Apara(obs.left(membro.fatia))), kP17);
        obs.remove(0, membro.fatia);
        ++L;
    };

    while (!rel.Eof()) {
        ++contagem;
        if (L == fim) {
            rodape(true);
            novaPagina();
        }
        if (f.codigoSif)
            rd.ImpF(L, f.codigoSif, Texto(rel, "CODIGO_PRODUTO_SIF"), kP17);
        rd.ImpF(L, f.descricao, Texto(rel, "DESCRICAO"), kP17);
        rd.ImpF(L, f.peso, Peso(Valor(rel, "PESO")), kP17);
        rd.ImpF(L, f.quantidade, Quantidade(Valor(rel, "QUANTIDADE")), kP17);
        rd.ImpF(L, f.natureza, Texto(rel, "NATUREZA_VOLUME"), kP17);
        c.quantidade += Valor(rel, "QUANTIDADE");
        c.peso += Valor(rel, "PESO");
        rel.Next();
        ++L;
        tela.VerificaConsignatarioDestino();
        if (!obs.isEmpty() && contagem == f.R - k)
            while (!obs.isEmpty() && S < L && L < fim)
                fatia();
    }
    if (contagem != f.R - k)
        obs = textoObservacao();

    while (!obs.isEmpty() || L < fim) {
        if (L == fim && !obs.isEmpty()) {
            rodape(false);
            novaPagina();
            if (k > 0)
                S = fim - 1 - k;
        }
        if (L < fim && L <= S) {
            rd.ImpF(L, colunaPreenche, ReplicaCaractere(QLatin1Char('x'), membro.fatia), kP17);
            ++L;
        }
        if (L > S && L < fim)
            fatia();
    }
    rodape(false);
}

}  // namespace tavro::printing::certificates
