#include "printing/certificates/certificado.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/ui/dialogs.h"
#include "printing/common/registro.h"

#include <QDate>
#include <memory>

namespace tavro::printing::certificates {

QString Texto(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsString();
}

double Valor(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

QString Apara(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString Peso(double valor, int largura)
{
    return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), valor), largura);
}

QString Quantidade(double valor, int largura)
{
    return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), valor), largura);
}

bool MetodoC()
{
    return GetConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
}

bool ImprimeDados(const Tela& tela)
{
    const TField* f = tela.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"));
    return !tela.Q_Verifica_Imprime_Dados->IsEmpty() && !f->IsNull() && f->AsFloat() == 1;
}

QString TextoFirma(const char* coluna)
{
    return GetConfiguracao(QString::fromLatin1(coluna)).toString();
}

bool HoraLacreZero(const Tela& tela)
{
    return tela.AdrockDateTimeEdit3->IsZero();
}

QString HoraLacre(const Tela& tela)
{
    return TimeToStr(tela.AdrockDateTimeEdit3->Time());
}

// ----- cells

Contexto::Contexto(Tela& t) : tela(t), rd(*t.RDprint1), rel(*t.Q_Relatorio) {}

void ImprimeCelulas(const Contexto& c, std::span<const Celula> celulas)
{
    for (const Celula& cel : celulas) {
        if (cel.condicao && !cel.condicao(c))
            continue;
        const QString texto = cel.texto(c);
        if (texto.isNull())
            continue;
        c.rd.ImpF(cel.linha + c.linha, cel.coluna + c.coluna, texto, cel.atributo);
    }
}

std::vector<Celula> Rodape(const Campos20& textos, const Posicoes20& posicoes, int atributoData)
{
    std::vector<Celula> celulas;
    for (std::size_t i = 0; i < textos.size(); ++i)
        if (posicoes[i].linha)
            celulas.push_back({posicoes[i].linha, posicoes[i].coluna, textos[i], i >= 16 ? atributoData : kP17});
    return celulas;
}

namespace campos {

namespace {
QString edit(const tavro::ui::TEdit* e)
{
    return e->Text();
}
QDate hoje()
{
    return QDate::currentDate();
}
}  // namespace

QString notas(const Contexto& c)
{
    return c.notas.isEmpty() ? Texto(c.rel, "NOTAS") : c.notas;
}
QString serie(const Contexto& c)
{
    return edit(c.tela.edSerie);
}
QString serieTres(const Contexto& c)
{
    const QString s = edit(c.tela.edSerie);
    return s == QLatin1String("1") ? QStringLiteral("3") : s;
}
QString pesoPagina(const Contexto& c)
{
    return Peso(c.peso);
}
QString quantidadePagina(const Contexto& c)
{
    return Quantidade(c.quantidade);
}
QString quantidadePagina9(const Contexto& c)
{
    return Quantidade(c.quantidade, 9);
}
QString quantidadePagina000(const Contexto& c)
{
    return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), c.quantidade), 9);
}
QString pesoTela(const Contexto& c)
{
    return Peso(c.tela.TotalPeso);
}
QString quantidadeTela(const Contexto& c)
{
    return Quantidade(c.tela.TotalQuantidade);
}
QString quantidadeTela000(const Contexto& c)
{
    return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), c.tela.TotalQuantidade), 9);
}
QString temperatura(const Contexto& c)
{
    return edit(c.tela.edGrau1) + QLatin1Char(' ') + edit(c.tela.edGrau2);
}
QString temperaturaSeNaoZero(const Contexto& c)
{
    return edit(c.tela.edGrau1) == QLatin1String("0") ? QString() : temperatura(c);
}
QString pontoEmbarque(const Contexto& c)
{
    return Texto(c.rel, "PONTO_EMBARQUE");
}
QString pontoEmbarque30(const Contexto& c)
{
    return AlinhaDireita(pontoEmbarque(c), 30);
}
QString remetente(const Contexto& c)
{
    return Texto(c.rel, "REMETENTE");
}
QString embarcador(const Contexto& c)
{
    return Texto(c.rel, "EMBARCADOR");
}
QString remetenteRegra(const Contexto& c)
{
    return c.remetente;
}
QString embarcadorRegra(const Contexto& c)
{
    return c.embarcador;
}
QString consignatarioPrimeiro(const Contexto& c)
{
    return c.consignatario;
}
QString embarcadorPrimeiro(const Contexto& c)
{
    return c.embarcador;
}
QString consignatarioDiversos(const Contexto& c)
{
    return c.tela.Diversos ? QStringLiteral("DIVERSOS") : c.consignatario;
}
QString destino(const Contexto& c)
{
    return Texto(c.rel, "DESTINO");
}
QString destinoDiversos(const Contexto& c)
{
    return c.tela.Diversos ? QStringLiteral("DIVERSOS") : destino(c);
}
QString diversos(const Contexto&)
{
    return QStringLiteral("DIVERSOS");
}
QString marca(const Contexto& c)
{
    return Texto(c.rel, "MARCA");
}
QString sif(const Contexto& c)
{
    return Texto(c.rel, "SIF");
}
QString cidade(const Contexto& c)
{
    return Texto(c.rel, "CIDADE");
}
QString cidadeVirgula24(const Contexto& c)
{
    return AlinhaDireita(cidade(c), 24) + QLatin1Char(',');
}
QString sifLinha(const Contexto& c)
{
    const QString digitado = edit(c.tela.EdtSif);
    return QStringLiteral("SIF - ") + (RetiraEspacos(digitado).isEmpty() ? sif(c) : digitado);
}
QString sifLinhaColuna(const Contexto& c)
{
    return QStringLiteral("SIF - ") + sif(c);
}
QString transporteOuPlaca(const Contexto& c)
{
    const QString meio = edit(c.tela.edMeioTransporte);
    return meio.isEmpty() ? QStringLiteral("ROD: ") + edit(c.tela.edPlaca) : meio;
}
QString transporte(const Contexto& c)
{
    return edit(c.tela.edMeioTransporte);
}
QString transporteDados(const Contexto& c)
{
    return ImprimeDados(c.tela) ? QStringLiteral("Rodoviário - ") + transporte(c) : transporte(c);
}
QString transporteRodoviario(const Contexto& c)
{
    const QString meio = edit(c.tela.edMeioTransporte);
    const QString placaTexto = edit(c.tela.edPlaca);
    const bool temMeio = !RetiraEspacos(meio).isEmpty();
    const bool temPlaca = !RetiraEspacos(placaTexto).isEmpty();
    if (ImprimeDados(c.tela)) {
        QString t = QStringLiteral("RODOVIARIO");
        if (temMeio)
            t += QStringLiteral(" - ") + meio;
        if (temPlaca)
            t += QStringLiteral(" - ") + placaTexto;
        return t;
    }
    QString t = temMeio ? meio : QString();
    if (temPlaca)
        t = (t.isEmpty() ? QStringLiteral("RODOVIARIO") : t) + QStringLiteral(" - ") + placaTexto;
    return t;
}
QString placa(const Contexto& c)
{
    return edit(c.tela.edPlaca);
}
QString horaLacre(const Contexto& c)
{
    return HoraLacre(c.tela);
}
QString horaLacreSeNaoZero(const Contexto& c)
{
    return HoraLacreZero(c.tela) ? QString() : HoraLacre(c.tela);
}
QString horaLacreOuX(const Contexto& c)
{
    return HoraLacreZero(c.tela) ? QStringLiteral("XXXXXX") : HoraLacre(c.tela);
}
QString numeroLacre(const Contexto& c)
{
    return edit(c.tela.edNumeroLacre);
}
QString vias(const Contexto& c)
{
    return FormatFloat(QStringLiteral("00"), c.tela.edVias->Value());
}
QString viasTexto(const Contexto& c)
{
    return c.tela.edVias->text();
}
QString origem(const Contexto& c)
{
    return Texto(c.rel, "ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + edit(c.tela.EdtSif);
}
QString inspecao(const Contexto& c)
{
    return ImprimeDados(c.tela) ? marca(c) + QStringLiteral(" - S.I.F ") + sif(c) : origem(c);
}
QString dia(const Contexto&)
{
    return QString::number(hoje().day()).rightJustified(2, QLatin1Char('0'));
}
QString mes(const Contexto&)
{
    return MesExtenso(quint8(hoje().month()));
}
QString ano(const Contexto&)
{
    return QString::number(hoje().year());
}
QString ano2(const Contexto&)
{
    return QString::number(hoje().year() % 100).rightJustified(2, QLatin1Char('0'));
}
bool comestivel(const Contexto& c)
{
    return c.comestivel;
}
bool naoComestivel(const Contexto& c)
{
    return !c.comestivel;
}
bool dados1(const Contexto& c)
{
    return ImprimeDados(c.tela);
}
bool dadosOutro(const Contexto& c)
{
    return !ImprimeDados(c.tela);
}
bool seDiversos(const Contexto& c)
{
    return c.tela.Diversos;
}
bool seNaoDiversos(const Contexto& c)
{
    return !c.tela.Diversos;
}

}  // namespace campos

// ----- the item check

int ValorComestivel(Tela& tela, const char* marcador)
{
    // The note's key joins the note number, so another company's note of the same number decides
    // nothing; an edible product decides before the others.
    const QString primeira =
        marcador ? QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ").arg(QString::fromLatin1(marcador))
                 : QStringLiteral("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(QStringList{
        QStringLiteral("SELECT COMESTIVEL FROM ("),
        primeira,
        QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA NOTA "),
        QStringLiteral("     , TAVRO_MAT.ITEM_NOTA_SERVICO ITEM "),
        QStringLiteral("     , TAVRO_VEN.PRODUTO PROD"),
        QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO "),
        QStringLiteral("   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA"),
        QStringLiteral("   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(") X ORDER BY CASE WHEN COMESTIVEL = 1 THEN 0 ELSE 1 END"),
    }
                         .join(QLatin1Char('\n')));
    q->ParamByName(QStringLiteral("NOTA_SAIDA")).SetAsFloat(Valor(*tela.Q_Relatorio, "NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .SetAsFloat(tela.Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA")).AsFloat());
    q->Open();
    if (q->IsEmpty())
        MostraRecusa(ERecusa(QStringLiteral("Não há produtos para imprimir!"),
                             tela.Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA")).AsFloat(), TipoRecusa::Erro));
    q->First();
    return q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

bool VerificaComestivel(Tela& tela, const char* marcador)
{
    return ValorComestivel(tela, marcador) == 1;
}

Campos20 CamposBlocoCertificado(TextoCelula marca)
{
    using namespace campos;
    return {notas,
            serie,
            pesoPagina,
            quantidadePagina000,
            temperatura,
            pontoEmbarque,
            remetente,
            marca,
            consignatarioDiversos,
            inspecao,
            embarcador,
            transporteRodoviario,
            destinoDiversos,
            horaLacreSeNaoZero,
            numeroLacre,
            vias,
            cidadeVirgula24,
            dia,
            mes,
            ano2};
}

Campos20 CamposBlocoGuia(TextoCelula marca)
{
    using namespace campos;
    return {notas,
            serie,
            pesoTela,
            quantidadeTela,
            temperatura,
            pontoEmbarque,
            remetente,
            marca,
            consignatarioDiversos,
            inspecao,
            embarcador,
            transporteRodoviario,
            destinoDiversos,
            horaLacreSeNaoZero,
            numeroLacre,
            vias,
            cidadeVirgula24,
            dia,
            mes,
            ano2};
}

Corpo CorpoProprio(bool guia, int B, int C, int K, Colunas colunas, int largura, int coluna, int continua,
                   std::vector<Celula> bloco)
{
    return Corpo{
        .B = B,
        .C = C,
        .K = K,
        .descricao = colunas.descricao,
        .peso = colunas.peso,
        .quantidade = colunas.quantidade,
        .natureza = colunas.natureza,
        .antesItem = {125},
        .aposItens = {guia ? continua : 0},
        .antesObservacao = guia ? Continua{} : Continua{125, continua},
        .observacao = Observacao::C,
        .largura = largura,
        .colunaLinha = coluna,
        .quebraAposItens = guia,
        .bloco =
            [bloco = std::move(bloco), K](Contexto& c) {
                c.coluna = K;
                ImprimeCelulas(c, bloco);
                c.coluna = 0;
            },
    };
}

void RegraRemetenteLunavex(Contexto& c)
{
    const QString remetente = Texto(c.rel, "REMETENTE");
    if (remetente != QLatin1String("VELMORA")) {
        c.remetente = remetente;
        c.embarcador = Texto(c.rel, "EMBARCADOR");
        return;
    }
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(QStringLiteral("Select Razao_Social\n  from tavro_fis.empresa\n where codigo_empresa = 3"));
    q->Open();
    c.remetente = q->FieldByName(QStringLiteral("Razao_Social"))->AsString();
    c.embarcador = QStringLiteral("FRIGORIFICO LUNAVEX LTDA");
}

}  // namespace tavro::printing::certificates
