// The body-and-data-block run: items with "CONTINUA..." at page breaks, the observations of the
// form's kind, and the form's data block at every break and once at the end.

#include "printing/certificates/certificado.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"

#include <cmath>

namespace tavro::printing::certificates {

namespace {

// One run over the report query, driven by the Corpo's numbers and hooks. c.corrente is the next
// free row, moved on after each printed body line; c.peso and c.quantidade cover the current page
// and restart at each break. p is kept by reference, so the Corpo must outlive executa.
class Corrida {
public:
    Corrida(Tela& tela, const Corpo& p) : t(tela), p(p), rel(*tela.Q_Relatorio), rd(*tela.RDprint1), c(tela) {}

    void executa()
    {
        if (p.preparo)
            p.preparo(t);
        rel.First();
        c.consignatario = Texto(rel, "CONSIGNATARIO");
        c.destino = Texto(rel, "DESTINO");
        c.remetente = Texto(rel, "REMETENTE");
        c.embarcador = Texto(rel, "EMBARCADOR");
        c.corrente = p.B;
        ultimo = p.B;
        if (p.inicio)
            p.inicio(c);
        const QString memo = t.Memo1->Text();
        switch (p.observacao) {
        case Observacao::T:
            itens();
            observacaoT(memo);
            break;
        case Observacao::C:
            itens();
            observacaoC(memo);
            break;
        case Observacao::Rodape: rodape(memo); break;
        }
        // Prints for an empty query too, and closes the last page, since quebra runs only when a
        // further line needs room.
        bloco();
    }

private:
    // Tests for equality, so rows must advance one at a time with a check before each line. B 15
    // and C 22 use rows 15 to 36 and report full at 37.
    bool cheia() const { return c.corrente - p.B == p.C; }

    void bloco()
    {
        if (p.bloco)
            p.bloco(c);
    }

    // The block comes before the resets because it may read c.corrente and the totals of the page
    // being closed.
    void quebra(const Continua& continua, bool observacao = false)
    {
        if (observacao && p.blocoObservacao)
            p.blocoObservacao(c);
        else
            bloco();
        // ultimo is the last item's row after itens but the row below it in rodape, so the same
        // desloca lands one row lower there.
        const int linha = continua.linhaFixa ? continua.linhaFixa : ultimo + continua.desloca;
        c.corrente = p.B;
        if (continua.coluna)
            rd.ImpF(linha, p.K + continua.coluna, QStringLiteral("CONTINUA..."), p.atributoContinua);
        rd.NovaPagina();
        c.peso = 0;
        c.quantidade = 0;
    }

    void item()
    {
        const int L = c.corrente;
        QString descricao = Texto(rel, "DESCRICAO");
        if (p.corteDescricao)
            descricao.truncate(p.corteDescricao);
        rd.ImpF(L, p.K + p.descricao, descricao, kP17);
        rd.ImpF(L, p.K + p.peso, Peso(Valor(rel, "PESO"), p.larguraPeso), p.atributoNumeros);
        rd.ImpF(L, p.K + p.quantidade, Quantidade(Valor(rel, "QUANTIDADE"), p.larguraQuantidade), p.atributoNumeros);
        rd.ImpF(L, p.K + p.natureza, Texto(rel, "NATUREZA_VOLUME"), p.atributoNumeros);
        c.quantidade += Valor(rel, "QUANTIDADE");
        c.peso += Valor(rel, "PESO");
    }

    // Copies the running values to the screen for firm blocks that build a Contexto of their own.
    // quebra does not clear these copies, so they keep the last item's totals through an
    // observation break.
    void guarda()
    {
        if (!p.guardaNaTela)
            return;
        t.ConsignatarioPrimeiro = c.consignatario;
        t.DestinoPrimeiro = c.destino;
        t.TotalQuantidade = c.quantidade;
        t.TotalPeso = c.peso;
    }

    void itens()
    {
        while (!rel.Eof()) {
            if (cheia())
                quebra(p.antesItem);
            item();
            rel.Next();
            ultimo = c.corrente;
            ++c.corrente;
            guarda();
            t.VerificaConsignatarioDestino();
        }
    }

    void observacaoT(const QString& memo)
    {
        // With no memo lines and a full page, no rule is printed and no page turned. A break just
        // made leaves the row at B, where the rule is skipped.
        if (t.Memo1->LinesCount() >= 1 || !cheia()) {
            if (cheia())
                quebra(p.aposItens);
            if (c.corrente != p.B) {
                rd.ImpF(c.corrente, p.K + p.colunaRegra, ReplicaCaractere(QLatin1Char('*'), p.regra), p.atributoRegra);
                ++c.corrente;
            }
        }
        // Up to three chunks, the third from character 2P + 1 when the text is longer than 2P.
        const int n = int(Apara(memo).size());
        // Slice i needs more than limites[i] characters: with P = 120, a text of 250 gives slices
        // of 120, 120 and 10, while a single character prints nothing.
        const int limites[3] = {1, p.pedaco, 2 * p.pedaco};
        for (int i = 0; i < 3; ++i) {
            if (n <= limites[i])
                continue;
            if (cheia())
                quebra(i == 0 ? p.antesObservacao : p.outraObservacao, true);
            rd.ImpF(c.corrente, p.K + p.colunaPedaco, t.TrocaQuebraLinhaPorEspaco(Apara(memo.mid(i * p.pedaco, p.pedaco))),
                    p.atributoPedaco);
            ++c.corrente;
        }
    }

    void observacaoC(const QString& memo)
    {
        if (p.quebraAposItens && t.Memo1->LinesCount() >= 1 && cheia())
            quebra(p.aposItens);
        QString texto = JuntaLinhas(Apara(memo));
        if (!Apara(texto).isEmpty())
            texto = QStringLiteral("OBS: ") + texto;
        // Width 150 and 310 characters, prefix included, give rows of 150, 150 and 10 plus 140
        // asterisks.
        while (!texto.isEmpty()) {
            if (cheia())
                quebra(p.antesObservacao, true);
            QString linha = texto.left(p.largura);
            texto.remove(0, p.largura);
            linha += ReplicaCaractere(QLatin1Char('*'), p.largura - int(linha.size()));
            rd.ImpF(c.corrente, p.K + p.colunaLinha, linha, kP17);
            ++c.corrente;
        }
        // Fills up to the last row, so the closing block finds c.corrente at B + C however few
        // items there were.
        while (c.corrente - p.B < p.C) {
            rd.ImpF(c.corrente, p.K + p.colunaLinha, ReplicaCaractere(QLatin1Char('*'), p.largura), kP17);
            ++c.corrente;
        }
    }

    // The observation block at the foot of the page: N lines of 126, padded with "X".
    void rodape(const QString& memo)
    {
        const int largura = p.pedaco;
        const QString aparado = Apara(memo);
        // The text opens with a full row of asterisks. For width 126 and a memo of 300 that is 126
        // + 4 + 300 = 430 characters, so N = 4.
        auto texto = [&] { return ReplicaTexto(QStringLiteral("*"), largura) + QStringLiteral("Obs:") + aparado; };
        QString obs = texto();
        const int N = aparado.isEmpty() ? 0 : int(std::ceil(double(obs.size()) / largura));
        auto linhaObs = [&] {
            // Once obs is used up this still prints a row of "X", which is how the closing loop
            // fills the page.
            if (obs.size() < largura)
                obs += ReplicaCaractere(QLatin1Char('X'), largura - int(obs.size()));
            rd.ImpF(c.corrente, p.K + p.colunaPedaco, t.TrocaQuebraLinhaPorEspaco(Apara(obs.left(largura))), kP17);
            obs.remove(0, largura);
            ++c.corrente;
        };
        double notaAtual = p.quebraPorNota ? Valor(rel, "NOTAS") : 0;

        while (!rel.Eof()) {
            if (p.quebraPorNota && Valor(rel, "NOTAS") != notaAtual) {
                // The query already stands on the next note, so the block is handed the old
                // number.
                c.notas = FloatToStr(notaAtual);
                bloco();
                c.notas.clear();
                c.corrente = p.B;
                rd.NovaPagina();
                c.peso = 0;
                c.quantidade = 0;
                notaAtual = Valor(rel, "NOTAS");
            }
            if (cheia())
                quebra(p.antesItem);
            item();
            ++c.corrente;
            // Exactly N rows are left: with C 20 and N 4 this holds after 16 items. The text is
            // then rebuilt for the next page.
            if (N > 0 && p.C - N == c.corrente - p.B) {
                while (obs.size() > 1)
                    linhaObs();
                obs = texto();
            }
            rel.Next();
            ultimo = c.corrente;
            guarda();
            t.VerificaConsignatarioDestino();
        }
        if (aparado.isEmpty() && !cheia() && c.corrente != p.B) {
            rd.ImpF(c.corrente, p.K + p.colunaPedaco, ReplicaCaractere(QLatin1Char('*'), largura), kP17);
            ++c.corrente;
        }
        if (!cheia() && c.corrente != p.B)
            while (!aparado.isEmpty() && !cheia())
                linhaObs();
    }

    Tela& t;
    const Corpo& p;
    TQuery& rel;
    TRDprint& rd;
    Contexto c;
    int ultimo = 0;
};

}  // namespace

// Both pointer levels must lead to a live screen, as each is followed at once.
void ImprimeCorpo(Tela** referencia, const Corpo& corpo)
{
    Corrida(**referencia, corpo).executa();
}

}  // namespace tavro::printing::certificates
