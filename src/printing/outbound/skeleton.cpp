/*
 * Prints outgoing notes from layout callbacks, gives each note its number and records it as
 * printed. ImprimeNotas sends one report per note, while CicloRelatorioUnico puts the whole
 * selection in one report; both turn their options into Regras and hand the work to Execucao.
 * Execucao passes ImprimeRegistrando a set of steps that number the notes and run the body for
 * each, then mark them once printed. The shared state sits in the form: the current row of
 * Q_Imprime_Nota is the note in hand and NumeroNota carries its number, so the cursor must stay on
 * that note until its step ends.
 */
#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/corrida.h"
#include "printing/common/numeracao.h"
#include "printing/common/registro.h"

#include <algorithm>
#include <vector>

#include <memory>

namespace tavro::printing::outbound {

// ----- texts of the note

bool SuframaValido(const TDataSet& nota)
{
    // The expiry date is compared with the issue date, not with today, so a later reprint gives
    // the same answer. A note issued on the expiry date itself still counts as valid, and one
    // without an expiry date does not.
    if (Valor(nota, "VALIDA_SUFRAMA") == 0 || Texto(nota, "SUFRAMA").isEmpty())
        return false;
    const TField* validade = nota.FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    if (validade->IsNull())
        return false;
    return nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime() <= validade->AsDateTime();
}

// Line feeds are dropped before the split on carriage returns, so a CR LF pair makes one break and
// a lone LF makes none. An empty text still gives a list of one empty line, so callers can rely on
// a first element.
QStringList LinhasTextoCorpo(const QString& texto)
{
    QString limpo = LimpaTextoImpressao(texto);
    limpo.remove(QLatin1Char('\n'));
    if (texto.isEmpty())
        limpo.clear();
    return limpo.split(QLatin1Char('\r'));
}

// Zero is printed only when a parameter row says not to print freight and the freight query has no
// row or a type other than 1. Without a parameter row the note's own freight is printed. Both
// queries are read as AbreParametrosFrete leaves them.
QString TextoFrete(TF_Nota_Faturada& tela, const TDataSet& nota)
{
    const bool semFrete = !tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "IMPRIME_FRETE_NOTA") == 0 &&
                          (tela.Q_Frete->IsEmpty() || Valor(*tela.Q_Frete, "TIPO_FRETE") != 1);
    return semFrete ? QStringLiteral("0,00") : Mascara(kValor, Valor(nota, "FRETE"));
}

// Cuts by position, so 11222333000181 becomes 11.222.333/0001-81. The length is not checked: an
// empty value gives the bare punctuation "../-".
QString MascaraCnpj(const QString& d)
{
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
           QLatin1Char('-') + d.mid(12, 2);
}

// Cuts by position like MascaraCnpj: 12345678901 becomes 123.456.789-01.
QString MascaraCpf(const QString& d)
{
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

// Prefers the carrier's registered document, masked by entity type: J as CNPJ, everything else as
// CPF. When the note has no carrier key, or the key finds no row, it falls back to the document
// typed on the note, which takes the CNPJ mask.
QString DocumentoTransportadora(const TDataSet& nota, const QString& tag)
{
    const TField* sequencial = nota.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (!sequencial->IsNull()) {
        // The tag only adds a comment to the statement text; the query's result is the same with
        // or without it.
        const QString select =
            tag.isEmpty() ? QStringLiteral(" SELECT ") : QStringLiteral(" SELECT /*") + tag + QStringLiteral("*/ ");
        auto q = NovaQuery({select + QStringLiteral("E.TIPO_ENTIDADE, E.CPF_CNPJ "),
                            QStringLiteral(" FROM TAVRO_VEN.ENTIDADE E, "), QStringLiteral(" TAVRO_VEN.TRANSPORTADORA T "),
                            QStringLiteral(" WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "),
                            QStringLiteral(" AND E.ID_ENTIDADE = T.ID_ENTIDADE ")});
        q->ParamByName(QStringLiteral("SEQUENCIAL_TRANSP")).SetAsFloat(sequencial->AsFloat());
        q->Open();
        if (!q->IsEmpty()) {
            const QString documento = Texto(*q, "CPF_CNPJ");
            return Texto(*q, "TIPO_ENTIDADE") == QLatin1String("J") ? MascaraCnpj(documento) : MascaraCpf(documento);
        }
    }
    return MascaraCnpj(Texto(nota, "CGC_TRANSPORTADORA"));
}

// Reads 0 from a query that is closed or empty, so a check that was not opened counts as "none
// found" in CargaMarchantOuDistribuicao.
double ValorAberto(const TQuery* q, const char* campo)
{
    return q->Active() && !q->IsEmpty() ? Valor(*q, campo) : 0.0;
}

Campo Preenchido(int coluna, const char* campo, const char* mascara, int largura)
{
    return Campo{0, coluna, campo, mascara, largura, Ajuste::Preenche};
}

// ----- the host's queries

void AbreItens(TF_Nota_Faturada& tela, TQuery* origem, double sequencialNota)
{
    // The SQL is replaced only when it comes from another query, and the parameter is bound
    // afterwards because it belongs to the new text. The assigned SQL stays in Q_Item_Nota, so a
    // later call with itens as its own source reuses it.
    TQuery* itens = tela.Q_Item_Nota;
    itens->Close();
    if (origem != itens)
        itens->SQL().Assign(origem->SQL());
    itens->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(sequencialNota);
    itens->Open();
}

bool CargaMarchantOuDistribuicao(TF_Nota_Faturada& tela)
{
    return ValorAberto(tela.Q_VerificaMarchant, "QUANTIDADE") > 0 || ValorAberto(tela.Q_VerificaDistribuicao, "QUANTIDADE") > 0;
}

// The SQL is assigned afresh on each call, so the choice made for one note does not carry over to
// the next. With sempreMetodoC the cargo checks are not consulted at all.
void AbreObservacoes(TF_Nota_Faturada& tela, double sequencialNota, bool sempreMetodoC)
{
    TQuery* obs = tela.Q_Observacao;
    obs->Close();
    if (sempreMetodoC || !CargaMarchantOuDistribuicao(tela))
        obs->SQL().Assign(tela.Q_Observacao_MetodoC->SQL());
    else
        obs->SQL().Assign(tela.Q_ObservacaoMarchant->SQL());
    obs->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencialNota);
    obs->Open();
}

// Call it after the note's items are open: the freight type comes from the last item row, or is 1
// when there are no items. It leaves Q_Item_Nota on that last row, so a caller that walks the
// items afterwards must go back to the first.
void AbreParametrosFrete(TF_Nota_Faturada& tela, double sequencialNota)
{
    tela.Q_Parametros->Close();
    tela.Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble());
    tela.Q_Parametros->Open();
    double tipoFrete = 1;
    if (tela.Q_Item_Nota->Active() && !tela.Q_Item_Nota->IsEmpty()) {
        tela.Q_Item_Nota->Last();
        tipoFrete = Valor(*tela.Q_Item_Nota, "TIPO_FRETE");
    }
    tela.Q_Frete->Close();
    tela.Q_Frete->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencialNota);
    tela.Q_Frete->ParamByName(QStringLiteral("TIPO_FRETE")).SetAsFloat(tipoFrete);
    tela.Q_Frete->Open();
}

// ----- selection and numbering

QVariant NotaCursor(TF_Nota_Faturada& tela)
{
    if (tela.Q_Nota_Fiscal->Active() && !tela.Q_Nota_Fiscal->IsEmpty())
        return tela.Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    return {};
}

double EmpresaNotaCursor(TF_Nota_Faturada& tela)
{
    auto q = NovaQuery({QStringLiteral(" SELECT /*PRG#6197*/ codigo_empresa"), QStringLiteral("   FROM tavro_mat.nota_saida"),
                        QStringLiteral("  WHERE sequencial_nota_saida = :nota_saida")});
    // The type is set by hand because NotaCursor returns an empty QVariant when no note is
    // selected, and that carries no type of its own.
    TParam& p = q->ParamByName(QStringLiteral("nota_saida"));
    p.SetDataType(ftFloat);
    p.SetValue(NotaCursor(tela));
    q->Open();
    return q->IsEmpty() ? 0 : Valor(*q, "CODIGO_EMPRESA");
}

// The conditions are appended as text, so SQLImprimeNota must already have a WHERE and no ORDER
// BY. The notes to print are those whose keys stand in TAVRO.CLAUSULA_IN under CHAVE 0, which must
// be filled beforehand.
void SelecionaNotas(TF_Nota_Faturada& tela)
{
    TQuery* q = tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().BeginUpdate();
    q->SQL().Clear();
    q->SQL().SetText(tela.SQLImprimeNota);
    q->SQL().Add(
        QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"));
    // The key breaks ties between notes without a number yet, so the order is always the same.
    q->SQL().Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"));
    q->SQL().EndUpdate();
    q->Open();
    q->First();
}

// Same selection and order as SelecionaNotas, over the layout's own SQL. The parameter nota is the
// name that SQL gives to the note table, since it is written in front of the column names, and
// linhas must end inside a WHERE clause.
void SelecionaNotasProprias(TF_Nota_Faturada& tela, const QStringList& linhas, const QString& nota)
{
    TQuery* q = tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().BeginUpdate();
    q->SQL().Clear();
    for (const QString& l : linhas)
        q->SQL().Add(l);
    q->SQL().Add(" AND " + nota + ".SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
    q->SQL().Add(" ORDER BY " + nota + ".NOTA_SAIDA, " + nota + ".SEQUENCIAL_NOTA_SAIDA");
    q->SQL().EndUpdate();
    q->Open();
    q->First();
}

namespace {

// A copy of a host update block without its commit, to run inside the run's transaction.
std::unique_ptr<TQuery> SemCommit(const TQuery* bloco)
{
    QStringList linhas;
    // Only a line holding nothing but COMMIT; is left out, whatever its case or surrounding
    // spaces. A commit sharing its line with another statement would stay and end the run's
    // transaction early.
    for (const QString& l : bloco->SQL().List())
        if (l.trimmed().compare(QLatin1String("COMMIT;"), Qt::CaseInsensitive) != 0)
            linhas << l;
    auto q = NovaQuery(linhas);
    // Carries over the values already set on the host's block, so a caller needs to bind only
    // those that change.
    q->Params().AssignValues(bloco->Params());
    return q;
}

// Strings are bound as text and everything else as a float, so only texts and numbers fit here.
// The explicit types keep a series such as "1" from going out as a number.
void Parametros(TQuery& q, const QList<QPair<const char*, QVariant>>& valores)
{
    for (const auto& [nome, valor] : valores) {
        TParam& p = q.ParamByName(QString::fromLatin1(nome));
        if (valor.typeId() == QMetaType::QString)
            p.SetAsString(valor.toString());
        else
            p.SetAsFloat(valor.toDouble());
    }
}

// The note's number, series, titles, customer account entries and the company's last number, in
// the run's transaction (the steps of the host's recording blocks before the printed mark).
void GravaNumero(Registro registro, const TQuery& nota, double numero)
{
    // NotaC takes series and species from the note's category and also renames the customer
    // account entries. Other kinds get the fixed series '1', pass true to the title renumbering
    // and leave the account alone.
    const bool c = registro == Registro::NotaC;
    QStringList linhas{QStringLiteral("BEGIN")};
    linhas << (c ? QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota")
                 : QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET SERIE = '1', NOTA_SAIDA = :nota"))
           << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;")
           << (c ? QStringLiteral(
                       "  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, :sequencial_nota_saida, false);")
                 : QStringLiteral(
                       "  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, :sequencial_nota_saida, true);"));
    // The number is bound as a float, so TRUNC and the casts turn it into plain digits for the
    // text column. IS DISTINCT FROM skips entries that already hold the number but still fills
    // those whose document is null, which a simple <> would miss.
    if (c)
        linhas << QStringLiteral(
                      "  UPDATE TAVRO_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = CAST(TRUNC(CAST(:nota AS numeric)) AS varchar)")
               << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida")
               << QStringLiteral("     AND DOCUMENTO IS DISTINCT FROM CAST(TRUNC(CAST(:nota AS numeric)) AS varchar);");
    linhas << QStringLiteral("END;");
    auto bloco = NovaQuery(linhas);
    Parametros(*bloco, {{"nota", numero},
                        {"sequencial_pedido", Valor(nota, "SEQUENCIAL_PEDIDO")},
                        {"sequencial_nota_saida", Valor(nota, "SEQUENCIAL_NOTA_SAIDA")}});
    // These two parameters exist only in the NotaC statement, so they are bound only for it.
    if (c)
        Parametros(*bloco, {{"serie", Texto(nota, "SERIE_CATEGORIA")}, {"especie", Texto(nota, "ESPECIE_CATEGORIA")}});
    bloco->ExecSQL();
    // Moves the company's last number forward along with the note, so that the next note numbered
    // from the sequence does not get the same one.
    GravaUltimoNumero(Valor(nota, "CODIGO_EMPRESA"), numero);
}

// A note whose pages went out.
struct Impressa {
    double sequencial;
    double pedido;
    double numero = 0;
    bool numerada = false;  // its number was taken in this run
};

// The printed mark and the order's print date, committed at once.
void MarcaImpressa(const Impressa& n)
{
    auto bloco =
        NovaQuery({QStringLiteral("BEGIN"), QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET SITUACAO = 'I'"),
                   QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND SITUACAO NOT IN ('I', 'C');"),
                   QStringLiteral("  UPDATE TAVRO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = LOCALTIMESTAMP(0)"),
                   QStringLiteral("   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;"), QStringLiteral("END;")});
    Parametros(*bloco, {{"sequencial_nota_saida", n.sequencial}, {"sequencial_pedido", n.pedido}});
    bloco->ExecSQL();
}

// "UPDATE" with the change tag after it, or alone.
QString Update(const QString& tag)
{
    return tag.isEmpty() ? QStringLiteral(" UPDATE ") : QStringLiteral(" UPDATE /*") + tag + QStringLiteral("*/ ");
}

// The layout's own block, the part before the output: the note's series, in the run's transaction.
void GravaSerie(const QString& tag, double sequencial, const QString& serie)
{
    auto bloco =
        NovaQuery({QStringLiteral(" BEGIN "), Update(tag) + QStringLiteral("TAVRO_MAT.NOTA_SAIDA "),
                   QStringLiteral("    SET SERIE    = :serie  "),
                   QStringLiteral("  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "), QStringLiteral(" END; ")});
    bloco->ParamByName(QStringLiteral("serie")).SetAsString(serie);
    bloco->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    bloco->ExecSQL();
}

// The layout's own block, the part after the output: the printed mark and the order's print date.
void MarcaPropria(const QString& tag, double sequencial, double pedido)
{
    // Unlike MarcaImpressa, this sets the status whatever it was before. The series was written
    // earlier by GravaSerie, while the pages were being built.
    auto bloco = NovaQuery(
        {QStringLiteral(" BEGIN "), Update(tag) + QStringLiteral("TAVRO_MAT.NOTA_SAIDA "),
         QStringLiteral("    SET SITUACAO = 'I' "), QStringLiteral("  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "),
         Update(tag) + QStringLiteral("TAVRO_VEN.PEDIDO "), QStringLiteral("    SET DATA_IMPRESSAO_NOTA = LOCALTIMESTAMP(0) "),
         QStringLiteral("  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; "), QStringLiteral(" END; ")});
    Parametros(*bloco, {{"sequencial_nota_saida", sequencial}, {"sequencial_pedido", pedido}});
    bloco->ExecSQL();
}

// What a run does with each note beyond its body.
struct Regras {
    Registro registro = Registro::NotaC;
    std::function<double(double)> ajusta;  // applied to a number taken from the sequence
    Numeracao numeracao = Numeracao::Sequencia;
    // Most body lines a note may have; 0 turns the check off.
    int limiteCorpo = 0;
    QString tag;
    VarianteSerie serie = VarianteSerie::ControleNumeracao;
    // Records notes again even when they are already marked as printed, so reprints reach the
    // marking step too.
    bool registraSempre = false;
    // With a number given by the user, notes are simply counted on from it, without looking at the
    // number they already hold.
    bool contador = false;
    // When set, it replaces both marking blocks and is called once for each note to be recorded.
    std::function<void(const NotaRegistrada&)> proprio;
    // Stores a newly taken number even while a preview is being built, not only when printing.
    bool guardaNaPrevia = false;
};

// What one report of a run holds.
enum class RelatorioDe {
    NotaAtual,    // the note Q_Imprime_Nota stands on (the run's later notes follow in their own)
    TodasAsNotas  // every note of Q_Imprime_Nota
};

// One run of a layout: its reports go out one after the other, each under the recording rule.
class Execucao {
public:
    Execucao(TF_Nota_Faturada& tela, TRDprint& rd, Regras regras, const std::function<void(NotaContexto&)>& corpo)
        : m_tela(tela),
          m_rd(rd),
          m_regras(std::move(regras)),
          m_corpo(corpo),
          m_proximoInformado(tela.NumeroNota),
          m_previstoInformado(tela.NumeroNota),
          m_previa(false, m_regras.ajusta)
    {
    }

    // The report of the notes that percorre walks through (Q_Imprime_Nota standing on each in turn
    // when it calls the note's step), on the open and set-up report.
    void imprime(const std::function<void(const std::function<void()>&)>& percorre, RelatorioDe relatorio)
    {
        const bool desdeAPrimeira = relatorio == RelatorioDe::TodasAsNotas;
        std::vector<Impressa> impressas;
        QList<double> notas;  // every note placed, reprints included
        // A working copy: m_proximoInformado moves only in the confirmado step, so a build that
        // does not get that far uses up none of the user's numbers.
        double seguinte = m_proximoInformado;
        // The steps capture this call's locals by reference, so they must not be kept or called
        // after imprime returns.
        EtapasRegistro etapas;
        const bool propria = m_regras.registro == Registro::Proprio;
        etapas.monta = [&](bool numera) {
            // The pages can be built more than once, for a preview and again for printing, so each
            // build starts its lists afresh. Otherwise a note would be listed and marked twice.
            impressas.clear();
            notas.clear();
            // A preview goes on after the notes the run printed or previewed before it.
            seguinte = numera ? m_proximoInformado : std::max(m_proximoInformado, m_previstoInformado);
            // Each print build gets a new Numerador, while previews share m_previa so that the
            // numbers they show run on from one report to the next.
            Numerador impressao(true, m_regras.ajusta);
            Numerador& numerador = numera ? impressao : m_previa;
            // A run numbering from the sequence holds its lock from the start: a user's number is
            // checked under it too.
            if (m_regras.numeracao == Numeracao::Sequencia)
                numerador.bloqueia();
            percorre([&] {
                m_numerada = false;
                // Must come before the body, which finds the note's number in NumeroNota.
                const bool registra = numeraNota(numera, numerador, seguinte);
                const Impressa impressa{Valor(nota(), "SEQUENCIAL_NOTA_SAIDA"), Valor(nota(), "SEQUENCIAL_PEDIDO")};
                NotaContexto contexto(m_tela, m_rd, nota(), numera);
                m_corpo(contexto);
                // Checked after the body, because it is the body that counts the lines. With a
                // limit of 30, 30 lines pass and 31 lead to Recusa.
                if (m_regras.limiteCorpo > 0 && contexto.linhasCorpo > m_regras.limiteCorpo)
                    contexto.Recusa();
                if (propria) {
                    // The series is looked up after the last print of the note, before its update.
                    const QString serie = BuscaSerieEmpresa(nota(), m_regras.serie, m_regras.tag);
                    // The lookup also runs in a preview, but the series is written only in a print
                    // build and only for a note that will be recorded.
                    if (numera && registra)
                        GravaSerie(m_regras.tag, impressa.sequencial, serie);
                }
                // Reprints that are not to be recorded stay out of impressas but still enter
                // notas, which lists whatever was placed on the pages.
                if (registra)
                    impressas.push_back({impressa.sequencial, impressa.pedido, m_tela.NumeroNota, m_numerada});
                notas << impressa.sequencial;
            });
            if (!numera)
                m_previstoInformado = seguinte;
        };
        etapas.confirmado = [&] { m_proximoInformado = seguinte; };
        etapas.documentos = [&] { return notas; };
        etapas.pendentes = [&] { return ChavesLidas(nota(), "SEQUENCIAL_NOTA_SAIDA", desdeAPrimeira); };
        etapas.impressos = [&] { return m_saidas; };
        std::size_t marcadas = 0;  // the notes of impressas whose mark was recorded
        etapas.marca = [&] {
            // The counter lives outside this step so that aMarcar can tell what is left when a
            // mark throws. With five notes and a failure on the third, marcadas stays at 2 and
            // aMarcar returns the third, fourth and fifth.
            for (marcadas = 0; marcadas < impressas.size(); ++marcadas) {
                const Impressa& n = impressas[marcadas];
                if (m_regras.proprio)
                    m_regras.proprio({n.sequencial, n.pedido, n.numero, informado(), n.numerada});
                else if (propria)
                    MarcaPropria(m_regras.tag, n.sequencial, n.pedido);
                else
                    MarcaImpressa(n);
            }
        };
        etapas.aMarcar = [&] {
            QList<double> chaves;
            for (std::size_t i = marcadas; i < impressas.size(); ++i)
                chaves << impressas[i].sequencial;
            return chaves;
        };
        try {
            // Only a report that ImprimeRegistrando reports as done adds its notes to those listed
            // by impressos for the later reports.
            if (ImprimeRegistrando(m_rd, etapas))
                m_saidas << notas;
        } catch (...) {
            // The form's number field must be restored on failure as well, since numbering has
            // overwritten it with the notes' own numbers.
            fim();
            throw;
        }
        fim();
    }

private:
    TQuery& nota() { return *m_tela.Q_Imprime_Nota; }
    bool informado() const { return m_tela.NumeroNotaInformado > 0; }
    // The user's next number is the one after the last stored.
    void fim()
    {
        // After a run that started at 100 and confirmed two new notes, the field shows 102.
        // Without a user's number it keeps the last note's.
        if (informado())
            m_tela.NumeroNota = m_proximoInformado;
    }

    // Gives the note its number in NumeroNota; true when the note is recorded once printed. A number
    // taken (numera) is stored at once, so the next note reads the one after it.
    bool numeraNota(bool numera, Numerador& numerador, double& informadoSeguinte)
    {
        const TQuery& n = nota();
        const double sequencial = Valor(n, "SEQUENCIAL_NOTA_SAIDA");
        const double empresa = Valor(n, "CODIGO_EMPRESA");
        // The number is neither checked nor stored here; the note is only reported for recording.
        // With controla_formulario above 0 the count goes in steps of two, so 100 is followed by
        // 102.
        if (m_regras.contador && informado()) {
            m_tela.NumeroNota = informadoSeguinte;
            informadoSeguinte += GetConfiguracao(QStringLiteral("controla_formulario")).toDouble() > 0 ? 2 : 1;
            return true;
        }
        const Estado estado = EstadoAtual(sequencial, numera);
        // This mode takes no new number: a note without one stops the run before its body is
        // printed.
        if (m_regras.numeracao == Numeracao::PropriaNota) {
            if (estado.numero <= 0)
                throw Exception(QStringLiteral("A nota %1 ainda não tem número; não foi impressa.").arg(sequencial, 0, 'f', 0));
            m_tela.NumeroNota = estado.numero;
            return m_regras.registraSempre || estado.situacao != QLatin1String("I");
        }
        if (estado.situacao == QLatin1String("I") || estado.numero > 0) {
            m_tela.NumeroNota = estado.numero;
            return m_regras.registraSempre || estado.situacao != QLatin1String("I");
        }
        double numero;
        // The user's number takes precedence over the sequence, and is first checked to fit the
        // digits the form has room for.
        if (informado()) {
            numero = informadoSeguinte;
            VerificaCabeNoFormulario(numero, kDigitosNumero);
        } else {
            numero = numerador.proximo(empresa);
        }
        // Runs for numbers from both sources, and before NumeroNota, the user's counter or the
        // database changes, so a number that is refused leaves no trace.
        VerificaNumeroLivre(empresa, numero, sequencial);
        if (informado())
            informadoSeguinte = numero + 1;
        m_tela.NumeroNota = numero;
        m_numerada = true;
        // A plain preview only shows the number it would take; nothing is stored for it.
        if (numera || m_regras.guardaNaPrevia)
            GravaNumero(m_regras.registro, n, numero);
        return true;
    }

    TF_Nota_Faturada& m_tela;
    TRDprint& m_rd;
    // Must stay declared before m_previa, whose constructor reads m_regras.ajusta; members are
    // built in order of declaration.
    Regras m_regras;
    // Held by reference, so the layout's function must outlive the Execucao. Both printing cycles
    // keep it as a parameter for the whole run.
    const std::function<void(NotaContexto&)>& m_corpo;
    double m_proximoInformado;
    double m_previstoInformado;  // the user's next number after the run's previews
    Numerador m_previa;          // the numbers the run's previews show, from report to report
    bool m_numerada = false;     // the note in hand took its number in this run
    QList<double> m_saidas;      // the notes of the run's reports printed and marked so far
};

}  // namespace

void NotaContexto::AtualizaTitulos()
{
    auto bloco = SemCommit(tela.Q_Atualiza_Titulo);
    // Uses the number in NumeroNota, so it is meant to be called from the body, once the note has
    // been numbered.
    Parametros(*bloco, {{"nota", tela.NumeroNota},
                        {"sequencial_pedido", Valor(nota, "SEQUENCIAL_PEDIDO")},
                        {"sequencial_nota_saida", Valor(nota, "SEQUENCIAL_NOTA_SAIDA")}});
    bloco->ExecSQL();
}

void NotaContexto::Recusa()
{
    // The qualified name is needed because inside the class Recusa finds this member, which takes
    // no arguments.
    tavro::printing::Recusa(MensagemLimite(), Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
}

void NotaContexto::ImprimeFaturas(int linhaBloco, std::span<const int, 4> colunas, int vencimento)
{
    TQuery* fatura = tela.Q_Fatura;
    fatura->Close();
    fatura->ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    fatura->Open();
    std::size_t i = 0;
    for (fatura->First(); !fatura->Eof() && i < colunas.size(); fatura->Next(), ++i) {
        rd.Imp(linhaBloco, colunas[i], AlinhaDireita(Texto(*fatura, "NUMERO_TITULO"), 20));
        rd.Imp(linhaBloco + vencimento, colunas[i], AlinhaDireita(Texto(*fatura, "DATA_VENCIMENTO"), 20));
        rd.Imp(linhaBloco + 3, colunas[i], AlinhaDireita(Mascara(kValor, Valor(*fatura, "VALOR")), 20));
    }
    fatura->Close();
}

// Prints at most three pieces of comprimento characters and cuts the rest: with 40, a text of 100
// gives 40, 40 and 20, and anything past 120 is lost. The current line ends on the next free one,
// and an empty text does not move it.
void NotaContexto::ImprimeDescricaoLonga(const QString& texto, int comprimento, int coluna, bool contaCorpo)
{
    const QString junto = JuntaLinhas(texto);
    for (int i = 0; i < 3; ++i) {
        const QString pedaco = junto.mid(i * comprimento, comprimento);
        if (pedaco.isEmpty())
            continue;
        rd.Imp(linha, coluna, pedaco);
        ++linha;
        if (contaCorpo)
            ++linhasCorpo;
    }
}

// The current line stays on the last piece printed, unlike ImprimeDescricaoLonga, so the caller
// must move on before printing below it. For the same reason three pieces add only two to
// linhasCorpo.
void NotaContexto::ImprimeObservacao(const QString& texto, int coluna, bool contaCorpo)
{
    QString limpo = LimpaTextoImpressao(texto);
    if (!texto.contains(QLatin1Char('\r'))) {
        rd.Imp(linha, coluna, limpo);
        return;
    }
    limpo.remove(QLatin1Char('\n'));
    const QStringList pedacos = limpo.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i + 1 < pedacos.size(); ++i) {
        rd.Imp(linha, coluna, pedacos[i]);
        ++linha;
        if (contaCorpo)
            ++linhasCorpo;
    }
    rd.Imp(linha, coluna, pedacos.last());
}

void ImprimeNotas(TF_Nota_Faturada** referencia, const PerfilNota& perfil, const std::function<void(NotaContexto&)>& corpo)
{
    // The layout's own block writes the series and the printed mark but no number, so it fits only
    // notes that already carry one.
    if (perfil.registro == Registro::Proprio && perfil.numeracao != Numeracao::PropriaNota)
        throw Exception(QStringLiteral("O bloco próprio de gravação só serve às notas de número próprio."));
    TF_Nota_Faturada& tela = **referencia;
    TRDprint& rd = *(tela.*perfil.componente);
    TQuery& nota = *tela.Q_Imprime_Nota;

    // A print dialog not confirmed leaves everything as it was.
    if (!EscolheImpressora(rd, perfil.escolha, tela.PrintDialog1))
        return;
    AplicaPagina(rd, perfil.pagina);

    SelecionaNotas(tela);
    Regras regras;
    regras.registro = perfil.registro;
    regras.numeracao = perfil.numeracao;
    regras.limiteCorpo = perfil.limiteCorpo;
    regras.tag = perfil.tag;
    regras.serie = perfil.serie;
    regras.registraSempre = perfil.registraSempre;
    // One Execucao serves all the reports, so the user's next number, the preview numbering and
    // the list of printed notes carry over from note to note.
    Execucao execucao(tela, rd, std::move(regras), corpo);
    while (!nota.Eof()) {
        if (perfil.portaFaturamento)
            DefinePortaImpressao(rd, nota, perfil.tagPorta);
        // PrintDialog1 was already handled before the selection, so it is not requested again for
        // each note's report.
        AbreRelatorio(rd, perfil.escolha == Escolha::PrintDialog1 ? Escolha::Nenhuma : perfil.escolha);
        AplicaBotaoPreview(rd, perfil.botaoPreview);
        // The cursor already stands on the note, so the walk is a single call; it moves on only
        // after the report has been printed and marked.
        execucao.imprime([](const std::function<void()>& umaNota) { umaNota(); }, RelatorioDe::NotaAtual);
        nota.Next();
    }
    nota.Close();
}

void CicloPadrao(TF_Nota_Faturada** referencia, const Pagina& pagina, const std::function<void(NotaContexto&)>& corpo)
{
    PerfilNota perfil;
    perfil.pagina = pagina;
    perfil.limiteCorpo = 0;
    ImprimeNotas(referencia, perfil, corpo);
}

void CicloRelatorioUnico(TF_Nota_Faturada** referencia, const OpcoesRelatorioUnico& opcoes,
                         const std::function<void(NotaContexto&)>& corpo)
{
    TF_Nota_Faturada& tela = **referencia;
    TRDprint& rd = *opcoes.rd;
    TQuery& nota = *tela.Q_Imprime_Nota;

    // The report is opened and its setup shown before the notes are selected.
    const Corrida corrida{opcoes.escolha, tela.PrintDialog1, opcoes.pagina, [&] {
                              opcoes.seleciona(tela);
                              return !nota.Eof();
                          }};
    // The selection may already have opened the query by the time the preparation gives up, for
    // instance when it found no notes, so it is closed here too.
    if (!PreparaCorrida(rd, corrida)) {
        nota.Close();
        return;
    }
    Regras regras;
    regras.registro = opcoes.registro;
    regras.ajusta = opcoes.ajustaNumero;
    regras.numeracao = opcoes.numeracao;
    regras.contador = opcoes.contador;
    regras.proprio = opcoes.registroProprio;
    // A layout with its own recording is called for reprints as well, not only for notes printed
    // for the first time.
    regras.registraSempre = static_cast<bool>(opcoes.registroProprio);
    regras.guardaNaPrevia = opcoes.guardaNaPrevia;
    Execucao(tela, rd, std::move(regras), corpo)
        .imprime(
            [&](const std::function<void()>& umaNota) {
                // Starts from the first row each time because this walk is repeated for every
                // build of the pages.
                for (nota.First(); !nota.Eof();) {
                    umaNota();
                    nota.Next();
                    // The step to the next row comes before this test so that pages break only
                    // between notes: three notes give two breaks and no blank page at the end.
                    if (!nota.Eof())
                        rd.NovaPagina();
                }
            },
            RelatorioDe::TodasAsNotas);
    nota.Close();
}

}  // namespace tavro::printing::outbound
