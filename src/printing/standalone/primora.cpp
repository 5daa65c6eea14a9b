// Primora's standalone note: a 66 x 160 form at 20 characters per inch, the print dialog and then
// the set-up; the note's own number; a body of 17 lines a form (16 after the brought-forward line)
// carried over as many forms as it needs, with the foot on every form; the body observations in
// rows of 130 characters, each carriage return starting a line.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/common/primora.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;
namespace forma = tavro::printing::formularios::primora;

constexpr int kExpandido = 8;
constexpr int k12 = 32;

const Campo kNatureza = {.linha = 8, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40};
const std::vector<Campo> kCabecalho = Junta({{&kNatureza, 1}, forma::kCliente});

const Campo kItem[] = {
    {.linha = 0, .coluna = 2, .campo = "CODIGO_PRODUTO", .largura = 7, .ajuste = Ajuste::Preenche},
    {.linha = 0, .coluna = 70, .campo = "CODIGO_CLASSIFICACAO", .corte = 4},
    {0, 77, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 85, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 106, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Preenche},
    {0, 126, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 140, "ICMS", "#0.0"},
    {0, 146, "IPI", "#0.0"},
    {0, 150, "IPI_VALOR", kValor, 8, Ajuste::Preenche},
};
// The quantity and weight of an item in KG; the quantity of another unit at 94.
const Campo kQuilos[] = {
    {0, 58, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 91, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
};
const Campo kQuantidade = {0, 94, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche};

const Campo kFrete = {44, 12, "FRETE", kValor};
// The volumes and weights.
const Campo kVolumes[] = {
    {51, 5, "QUANTIDADE_VOLUMES", nullptr},
    {51, 20, "ESPECIE_VOLUMES", nullptr},
    {51, 116, "PESO_BRUTO", "###.000"},
    {51, 142, "PESO_LIQUIDO", "###.000"},
};
const std::vector<Campo> kTotais = Junta({forma::kImpostos, {&kFrete, 1}, forma::kValoresTransportadora, kVolumes});
const TextoFixo kZeros[] = {{42, 80, "0,00"}, {42, 110, "0,00"}, {44, 44, "0,00"}};

const Campo kTributacao[] = {
    {.linha = 0, .coluna = 2, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 11, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 24, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 49, "IMPOSTO_DEBITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 66, "ALIQUOTA", "##0.00"},
};

// 17 body lines from line 19, 16 after the brought-forward line.
constexpr Transporte kTransporte{17, 18, 18};

class NotaPrimora {
public:
    explicit NotaPrimora(NotaAvulsa& n) : n(n), rd(n.rd), documento(NumeroFiscalCliente(n.nota)) {}

    void imprime()
    {
        auto itens = Itens(n, FormaItens::LimiteNS);
        const QStringList observacoes = Pedacos(Texto(n.nota, "OBSERVACOES_CORPO"), 130, 3);
        cabecalho();
        CorpoTransportado corpo(
            rd, kTransporte, itens->RecordCount() + int(observacoes.size()),
            [&] {
                ImprimeFixos(rd, forma::kAsteriscos);
                rodape();
            },
            [&] { cabecalho(); });
        for (itens->First(); !itens->Eof(); itens->Next()) {
            corpo.avanca();
            if (itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                continue;
            imprimeItem(corpo, *itens);
        }
        for (const QString& texto : observacoes) {
            corpo.avanca();
            ImprimeObservacaoCorpo(corpo, texto);
        }

        int linha = 37;
        for (const QString& texto : ObservacoesGrupo(n))
            for (const QString& p : PedacosJuntos(texto, 152, 3))
                rd.Imp(linha++, 1, p);
        ImprimeCampos(rd, n.nota, kTotais);
        ImprimeFixos(rd, kZeros);
        rd.Imp(47, 128, DocumentoTransportadoraPorTipo(n.nota));
        linha = tributacao();
        observacoesAdicionais(linha);
        classificacoes();
        rodape();
    }

private:
    void cabecalho()
    {
        rd.ImpF(3, 103, QStringLiteral("XX"), k12);
        rd.ImpF(3, 144, Mascara("000000", n.numero), k12);
        ImprimeCampos(rd, n.nota, kCabecalho);
        rd.Imp(8, 56, CodigoOperacao(n.nota));
        rd.Imp(11, 104, documento);
        rd.Imp(15, 106, InscricaoCliente(n.nota));
    }

    void rodape()
    {
        rd.Imp(63, 40, Texto(n.nota, "NOME_CLIENTE").left(60));
        rd.Imp(63, 105, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(n.nota, "VALOR_TOTAL")));
        rd.ImpF(63, 144, Mascara("000000", n.numero), kExpandido);
    }

    void imprimeItem(CorpoTransportado& corpo, const TQuery& itens)
    {
        corpo.item();
        const int linha = corpo.linha();
        ImprimeCampos(rd, itens, kItem, linha);
        if (Texto(itens, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG"))
            ImprimeCampos(rd, itens, kQuilos, linha);
        else if (Valor(itens, "QUANTIDADE") != 0)
            ImprimeCampos(rd, itens, {&kQuantidade, 1}, linha);
        corpo.soma(Valor(itens, "VALOR_TOTAL"));
        const QStringList pedacos = Pedacos(DescricaoItem(itens), 40, 5);
        for (int i = 0; i < pedacos.size(); ++i) {
            if (i > 0)
                corpo.continuacao();
            rd.Imp(corpo.linha(), 14, pedacos[i]);
        }
    }

    // A row of body observations: a carriage return ends a line (the next body line, with its
    // break), a line feed is dropped; the last line takes no break.
    void ImprimeObservacaoCorpo(CorpoTransportado& corpo, const QString& texto)
    {
        corpo.desloca(-1);
        QString segmento;
        for (QChar c : texto) {
            if (c == QLatin1Char('\r')) {
                corpo.avanca();
                corpo.conta();
                if (!segmento.isEmpty())
                    rd.Imp(corpo.linha(), 1, segmento);
                segmento.clear();
            } else if (c != QLatin1Char('\n')) {
                segmento += c;
            }
        }
        if (!segmento.isEmpty()) {
            corpo.conta(false);
            corpo.desloca(1);
            rd.Imp(corpo.linha(), 1, segmento);
        }
    }

    // The ICMS tax lines from line 55 under their title; returns the line after the last.
    int tributacao()
    {
        auto linhas = LinhasTributacao(n);
        if (linhas->IsEmpty())
            return 54;
        rd.Imp(54, 2, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        int linha = 55;
        for (linhas->First(); !linhas->Eof(); linhas->Next())
            ImprimeCampos(rd, *linhas, kTributacao, linha++);
        return linha;
    }

    // Lines of 79 characters from the line given, the fifth only up to line 59.
    void observacoesAdicionais(int linha)
    {
        const QString texto = JuntaLinhas(LimpaTextoImpressao(Texto(n.nota, "OBSERVACOES_ADICIONAIS")));
        if (texto.isEmpty())
            return;
        if (texto.size() <= 78) {
            rd.Imp(linha, 1, texto);
            return;
        }
        rd.Imp(linha, 1, texto.left(79));
        for (int pedaco = 1; pedaco <= 4 && texto.size() > 79 * pedaco; ++pedaco) {
            if (pedaco == 4 && linha >= 59)
                break;
            rd.Imp(++linha, 1, texto.mid(79 * pedaco, 79));
        }
    }

    void classificacoes()
    {
        static const int kColunas[] = {1, 18, 34, 50};
        GradeNcm(rd, ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca), {59, 60}, kColunas);
    }

    NotaAvulsa& n;
    TRDprint& rd;
    const QString documento;  // the customer's, kept for the header of every form
};

}  // namespace

void impressao_nota_avulsa_primora(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes.pagina = {66, 160, Seis, S20cpp, std::nullopt};
    layout.opcoes.escolha = Escolha::PrintDialog1Setup;
    layout.opcoes.consulta = {QStringLiteral("/*PRG#7593*/"), false, false, false, QString(), true};
    layout.imprime = [](NotaAvulsa& n) { NotaPrimora(n).imprime(); };
    ExecutaAvulsas(owner, rdprint, layout);
}
