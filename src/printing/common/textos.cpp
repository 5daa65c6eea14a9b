/*
 * Builds the strings the note forms put in their boxes and the messages a run gives when it loses
 * its connection. No state is kept between calls: a result comes from the arguments, from the row
 * the given dataset stands on and, in LinhaVencimentos and InscricaoFormatada, from a query of
 * their own made by NovaQuery. Field values are read through Texto and Valor, then masked, cut or
 * wrapped here. The two loss messages collect whole sentences in a list and join them with blanks,
 * sharing the helpers that name the documents already out and those still to print.
 */
#include "printing/common/textos.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"
#include "platform/db/dataset.h"

#include <QRegularExpression>

namespace tavro::printing {

// Cuts by position only, so the number must come as bare digits: "12345678901234" gives
// "12.345.678/9012-34". Nothing is checked or padded: a short number leaves its last groups empty
// with the separators still in place, and digits past the 14th (or the 11th for a person) are
// dropped.
QString FormataNumeroFiscal(const QString& n, bool juridica)
{
    if (juridica)
        return n.mid(0, 2) + '.' + n.mid(2, 3) + '.' + n.mid(5, 3) + '/' + n.mid(8, 4) + '-' + n.mid(12, 2);
    return n.mid(0, 3) + '.' + n.mid(3, 3) + '.' + n.mid(6, 3) + '-' + n.mid(9, 2);
}

QString NumeroFiscalCliente(const TDataSet& nota, bool exentoZerado)
{
    const QString tipo = Texto(nota, "TIPO_PESSOA");
    // With exentoZerado off, an 'E' customer falls through to the return below and gets the
    // person's pattern, since only 'J' selects the company's.
    if (exentoZerado && tipo == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return FormataNumeroFiscal(Texto(nota, "CGC_CLIENTE"), tipo == QLatin1String("J"));
}

namespace {

// "." and a document without a digit print as stored.
bool DocumentoComoGravado(const QString& documento)
{
    // An empty document has no digit either, so it comes back empty instead of going through a
    // mask.
    return documento == QLatin1String(".") || !documento.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

}  // namespace

QString DocumentoTransportadora(const TDataSet& ds)
{
    QString documento = Texto(ds, "CGC_TRANSPORTADORA");
    return DocumentoComoGravado(documento) ? documento : FormataCNPJ(documento);
}

QString DocumentoTransportadoraPorTipo(const TDataSet& ds)
{
    QString documento = Texto(ds, "CGC_TRANSPORTADORA");
    const QString tipo = Texto(ds, "TIPO_PESSOA_TRANSP");
    if (DocumentoComoGravado(documento))
        return documento;
    if (tipo == QLatin1String("J"))
        return FormataCNPJ(documento);
    if (tipo == QLatin1String("F"))
        return FormataCPF(documento);
    return documento;
}

QString TextoAliquota(const TDataSet& ds, const char* campo, const char* mascaraNula, int largura)
{
    // Null is asked of the field itself, so that a stored rate of 0 still goes through "0%" and
    // only a missing one takes mascaraNula.
    const bool nula = ds.FieldByName(QString::fromLatin1(campo))->IsNull();
    return AlinhaDireita(nula ? Mascara(mascaraNula, 0) : Mascara("0%", Valor(ds, campo)), largura);
}

QString InscricaoCliente(const TDataSet& nota)
{
    if (Texto(nota, "TIPO_PESSOA") == QLatin1String("E"))
        return QStringLiteral("ISENTO");
    return Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE");
}

QString CodigoOperacao(const TDataSet& nota)
{
    const QString codigo = Texto(nota, "CODIGO_NATUREZA_OPERACAO").trimmed();
    // "5102" gives "5.102"; an empty code still gives the lone ".".
    return codigo.left(1) + QLatin1Char('.') + codigo.mid(1, 15);
}

QStringList Pedacos(const QString& texto, int tamanho, int maximo)
{
    QStringList pedacos;
    // inicio / tamanho is the index of the piece about to be cut. With 10 characters, tamanho 4
    // and maximo 2, the pieces start at 0 and 4; at 8 the index is 2 and the loop ends, dropping
    // the last two characters. tamanho must be at least 1, as the loop divides and advances by it.
    for (int inicio = 0; inicio < texto.size() && (maximo == 0 || inicio / tamanho < maximo); inicio += tamanho) {
        const QString pedaco = texto.mid(inicio, tamanho);
        if (!pedaco.isEmpty())
            pedacos << pedaco;
    }
    return pedacos;
}

// Greedy filling: atual holds the line being built and is stored when the next word does not fit.
// largura must be at least 1, or cutting a long word would never end. With largura 5, "ab cdefghij
// k" gives "ab", "cdefg", "hij k".
QStringList QuebraTexto(const QString& texto, int largura)
{
    QStringList linhas;
    QString atual;
    // Skipping empty parts folds a run of blanks or tabs into one blank. Line ends are not
    // separators here and stay inside their word.
    const QStringList palavras =
        QString(texto).replace(QLatin1Char('\t'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString palavra : palavras) {
        while (palavra.size() > largura) {
            // The line in progress is stored before the long word is cut, which keeps the text in
            // order. The word's last piece is then treated as an ordinary word, so later words can
            // join it.
            if (!atual.isEmpty()) {
                linhas << atual;
                atual.clear();
            }
            linhas << palavra.left(largura);
            palavra = palavra.mid(largura);
        }
        if (palavra.isEmpty())
            continue;
        if (atual.isEmpty())
            atual = palavra;
        else if (atual.size() + 1 + palavra.size() <= largura)
            atual += QLatin1Char(' ') + palavra;
        else {
            linhas << atual;
            atual = palavra;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

// Each line keeps the blank it breaks at, so the lines put together give the text back unchanged.
// With largura 5, "ab cd efgh" gives "ab ", "cd ", "efgh".
QStringList QuebraTextoAspas(const QString& texto, int largura)
{
    QStringList linhas;
    qsizetype inicio = 0;
    while (texto.size() - inicio > largura) {
        qsizetype corte = -1;  // the break point that ends the line
        // Starts unset for each line, which is right because a break is only taken outside quotes.
        // An apostrophe inside a word opens a quote like any other.
        QChar aspa;
        for (qsizetype i = inicio; i < texto.size(); ++i) {
            // Past the width the scan stops if a break was already found; otherwise it goes on to
            // the first one beyond, and that line comes out longer than largura.
            if (i - inicio >= largura && corte >= 0)
                break;
            const QChar c = texto[i];
            if (!aspa.isNull()) {
                if (c == aspa)
                    aspa = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                aspa = c;
            } else if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && i > inicio) {
                corte = i;
                if (i - inicio >= largura)
                    break;
            }
        }
        // No break is left, for instance after a quote that is never closed: the whole rest
        // becomes one line, whatever its length.
        if (corte < 0)
            break;
        linhas << texto.mid(inicio, corte - inicio + 1);
        inicio = corte + 1;
    }
    // Nothing is left when the last break was the text's final character; the test avoids an empty
    // line.
    if (inicio < texto.size())
        linhas << texto.mid(inicio);
    return linhas;
}

double SeisDigitos(double numero)
{
    const qint64 n = qint64(numero);
    // SeisUltimos would show 2000000 as "000000", so it becomes 2000001; 999999 and 2000010 stay
    // as they are.
    return n > 999999 && n % 1000000 == 0 ? numero + 1 : numero;
}

QString NumeroZeros(double numero)
{
    return Mascara("000000", numero);
}

QString SeisUltimos(double numero)
{
    // Going through qint64 drops any fraction and gives plain digits. 1234567 gives "234567",
    // while 42 stays "42" without the zeros NumeroZeros puts in front.
    const QString texto = QString::number(qint64(numero));
    return texto.size() > 6 ? texto.right(6) : texto;
}

QString MensagemLimite()
{
    return QStringLiteral("A nota possui mais itens que o permitido!");
}

namespace {

// The selected keys as the run's loss messages name them: "10, 11".
QString ListaDocumentos(const QList<double>& chaves)
{
    QStringList textos;
    for (double d : chaves)
        textos << QString::number(qint64(d));
    return textos.join(QStringLiteral(", "));
}

// The documents that went out and were recorded before the loss; none: no sentence.
void Saidos(QStringList& frases, const QList<double>& impressos)
{
    if (!impressos.isEmpty())
        frases << QStringLiteral("Os documentos selecionados %1 foram impressos e marcados como impressos antes disso.")
                      .arg(ListaDocumentos(impressos));
}

// The documents the run neither printed nor numbered; none: no sentence.
void NaoImpressos(QStringList& frases, const QList<double>& documentos)
{
    if (!documentos.isEmpty())
        frases << QStringLiteral(
                      "Os documentos selecionados %1 não foram impressos nem numerados por ela; imprima-os de novo quando "
                      "a conexão for restabelecida.")
                      .arg(ListaDocumentos(documentos));
}

}  // namespace

QString MensagemNumeracaoPerdida(const QList<double>& documentos, const QList<double>& impressos, bool emDuvida)
{
    QStringList frases;
    // The lost answer may belong to a commit that succeeded, so this branch does not use
    // NaoImpressos, whose sentence says the documents were not numbered. Its own sentence is added
    // without testing for an empty list, so documentos should name at least one key.
    if (emDuvida) {
        frases << (impressos.isEmpty() ? QStringLiteral("A impressão parou antes de imprimir:")
                                       : QStringLiteral("A impressão parou antes de imprimir o restante:")) +
                      QStringLiteral(
                          " a resposta à gravação dos números se perdeu com a conexão, e o servidor pode tê-los gravado ou não.");
        Saidos(frases, impressos);
        frases << QStringLiteral(
                      "Não foram impressos os documentos selecionados %1; imprima-os de novo quando a conexão for "
                      "restabelecida: os que o servidor numerou mantêm o número.")
                      .arg(ListaDocumentos(documentos));
        return frases.join(QLatin1Char(' '));
    }
    frases << (impressos.isEmpty() ? QStringLiteral("A impressão parou: nada dela foi gravado nem impresso.")
                                   : QStringLiteral("A impressão parou no meio."));
    // Must follow the opening sentence, since its "antes disso" refers back to the stop told
    // there.
    Saidos(frases, impressos);
    NaoImpressos(frases, documentos);
    return frases.join(QLatin1Char(' '));
}

QString MensagemMarcaPerdida(const QList<double>& impressos, const QList<double>& semMarca, bool emDuvida,
                             const QList<double>& naoImpressos)
{
    QStringList frases{QStringLiteral("A impressão parou ao marcar como impressos os documentos que imprimiu.")};
    Saidos(frases, impressos);
    // A copy, because the document in doubt is taken out of it below while semMarca is still
    // needed whole. With semMarca 10, 11 and emDuvida, 10 gets the sentence of doubt and 11 the
    // one of documents not marked.
    QList<double> naoMarcados = semMarca;
    if (emDuvida && !naoMarcados.isEmpty())
        frases << QStringLiteral(
                      "O documento selecionado %1 foi impresso, e a resposta à gravação da sua marca de impresso se perdeu "
                      "com a conexão: o servidor pode tê-la gravado ou não.")
                      .arg(ListaDocumentos({naoMarcados.takeFirst()}));
    if (!naoMarcados.isEmpty())
        frases << QStringLiteral("Os documentos selecionados %1 foram impressos, mas não ficaram marcados como impressos.")
                      .arg(ListaDocumentos(naoMarcados));
    // Tests semMarca and not the copy, so the sentence also appears when the only document was the
    // one in doubt.
    if (!semMarca.isEmpty())
        frases << QStringLiteral("Os papéis desses documentos valem; impressos de novo, eles não tomam número novo.");
    NaoImpressos(frases, naoImpressos);
    return frases.join(QLatin1Char(' '));
}

QString DeclaracaoProdutos(const QString& devolucaoEmbalagem)
{
    const QString texto =
        QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
        QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
        QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
        devolucaoEmbalagem;
    QString declaracao;
    // The pieces cover 6 x 60 + 40 = 400 characters and anything beyond is left out; the fixed
    // wording takes 270, which leaves 130 for devolucaoEmbalagem. A shorter text still gives seven
    // lines, the last ones holding only the blank and the line end.
    for (int i = 0; i < 7; ++i)
        declaracao += (i ? QStringLiteral(" ") : QString()) + texto.mid(i * 60, i == 6 ? 40 : 60) + QStringLiteral("\r\n");
    return declaracao;
}

QString LinhaProdutor(double empresa, const QString& razaoSocial, const QString& sif, const QString& nome9)
{
    if (sif.isEmpty())
        return QString();
    QString produtor = razaoSocial;
    // The fixed names for companies 2 and 6 win over both razaoSocial and nome9.
    if (empresa == 2)
        produtor = QStringLiteral("FRIGORIFICO ORVELAN S/A");
    else if (empresa == 6)
        produtor = QStringLiteral("IND. COM. ALIM. VELSORA LTDA");
    else if (empresa == 9 && !nome9.isEmpty())
        produtor = nome9;
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + produtor + QStringLiteral(" SIF ") + sif;
}

QString ContadorFolhas(int folha, int folhas)
{
    return Mascara("00", folha) + QStringLiteral(" / ") + Mascara("00", folhas);
}

QString RotuloFolha(int folha, int folhas, bool continua)
{
    return QStringLiteral("Folha ") + ContadorFolhas(folha, folhas) + (continua ? QStringLiteral(" - Continua...") : QString());
}

QString LinhaVencimentos(double empresa, double sequencialNota, const QString& tag)
{
    // The number of each due date's last title counting from the latest date, so the first
    // (earliest) date carries the number of titles.
    const QString select = tag.isEmpty() ? QStringLiteral("SELECT ") : "SELECT /*" + tag + "*/ ";
    auto q = NovaQuery(
        {select + QStringLiteral("v.Data_Vencimento, max(v.n) num"), QStringLiteral("  FROM (SELECT tr.Data_Vencimento,"),
         QStringLiteral("               row_number() OVER (ORDER BY tr.Data_Vencimento DESC) n"),
         QStringLiteral("          FROM tavro_fin.relacionamento_titulo_receber rtr"),
         QStringLiteral("          JOIN TAVRO_MAT.nota_saida ns ON ns.SEQUENCIAL_NOTA_SAIDA = rtr.SEQUENCIAL_NOTA_SAIDA"),
         QStringLiteral("          LEFT JOIN tavro_fin.titulo_receber tr"),
         QStringLiteral("            ON tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber"),
         QStringLiteral("         WHERE ns.CODIGO_EMPRESA        = :codigo_empresa"),
         QStringLiteral("           AND ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) v"),
         QStringLiteral(" GROUP BY v.Data_Vencimento"), QStringLiteral(" ORDER BY v.Data_Vencimento")});
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencialNota);
    q->Open();
    QString texto = QStringLiteral("Data Vencimento: ");
    // NUM is read on the first row, the earliest date, where it equals the number of titles. Two
    // titles due on the same day give one row with NUM 2, so that date goes to the other branch
    // and prints after " / ". A note without titles leaves the label alone.
    if (q->IsEmpty() || Valor(*q, "NUM") <= 1) {
        if (!q->IsEmpty())
            texto += Texto(*q, "DATA_VENCIMENTO");
    } else {
        for (q->First(); !q->Eof(); q->Next())
            texto += QStringLiteral(" / ") + Texto(*q, "DATA_VENCIMENTO");
    }
    return texto;
}

QString InscricaoFormatada(const TDataSet& nota)
{
    // The formatting is done by the database function, so each call costs a statement; selecting
    // from DUAL gives one row, which is why the result is read without an empty test.
    auto q = NovaQuery({QStringLiteral(
        "Select tavro.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL ")});
    q->ParamByName(QStringLiteral("inscricao")).SetAsString(Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE"));
    q->ParamByName(QStringLiteral("tipo_pessoa")).SetAsString(Texto(nota, "TIPO_PESSOA"));
    q->ParamByName(QStringLiteral("uf")).SetAsString(Texto(nota, "UF_CLIENTE"));
    q->Open();
    return Texto(*q, "INSCRICAO_ESTADUAL_CLIENTE");
}

}  // namespace tavro::printing
