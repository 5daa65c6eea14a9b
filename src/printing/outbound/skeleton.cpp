#include "printing/outbound/skeleton.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace tavro::printing::outbound {

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

TDatabase& dataBase()
{
    TDatabase* db = TDatabase::FindDatabase(kDataBase);
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"%1\" não encontrado.").arg(kDataBase));
    return *db;
}

}  // namespace

std::unique_ptr<TQuery> NovaQuery(const QStringList& linhas)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(kDataBase);
    q->SQL().SetText(linhas.join(QLatin1Char('\n')));
    return q;
}

void ImprimeEm(TRDprint& rd, Pos p, const QString& texto, int atributo)
{
    if (atributo)
        rd.ImpF(p.linha, p.coluna, texto, atributo);
    else
        rd.Imp(p.linha, p.coluna, texto);
}

QString FormataNumeroFiscal(const QString& n, bool juridica)
{
    if (juridica)
        return n.mid(0, 2) + '.' + n.mid(2, 3) + '.' + n.mid(5, 3) + '/' + n.mid(8, 4) + '-' + n.mid(12, 2);
    return n.mid(0, 3) + '.' + n.mid(3, 3) + '.' + n.mid(6, 3) + '-' + n.mid(9, 2);
}

// ----- page map

QString Texto(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsString();
}

double Valor(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

QString Mascara(const char* mascara, double valor)
{
    return FormatFloat(QString::fromLatin1(mascara), valor);
}

QString TextoCampo(const TDataSet& ds, const Campo& c)
{
    QString texto = c.mascara ? Mascara(c.mascara, Valor(ds, c.campo)) : Texto(ds, c.campo);
    if (c.corte > 0)
        texto = texto.left(c.corte);
    texto = LimpaTextoImpressao(texto);
    switch (c.ajuste) {
    case Ajuste::Nenhum: break;
    case Ajuste::Preenche: texto = PreencheEsquerda(nullptr, texto, c.largura); break;
    case Ajuste::Direita: texto = AlinhaDireita(texto, c.largura); break;
    case Ajuste::Esquerda: texto = AlinhaEsquerda(texto, c.largura); break;
    }
    return texto;
}

void ImprimeCampos(TRDprint& rd, const TDataSet& ds, std::span<const Campo> campos, int linhaBanda)
{
    for (const Campo& c : campos) {
        const int linha = c.linha == 0 ? linhaBanda : c.linha;
        const QString texto = TextoCampo(ds, c);
        if (c.atributo)
            rd.ImpF(linha, c.coluna, texto, c.atributo);
        else
            rd.Imp(linha, c.coluna, texto);
    }
}

// ----- texts of the note

QString NumeroFiscalCliente(const TDataSet& nota, bool exentoZerado)
{
    const QString tipo = Texto(nota, "TIPO_PESSOA");
    if (exentoZerado && tipo == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return FormataNumeroFiscal(Texto(nota, "CGC_CLIENTE"), tipo == QLatin1String("J"));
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
    return codigo.left(1) + QLatin1Char('.') + codigo.mid(1, 15);
}

bool SuframaValido(const TDataSet& nota)
{
    if (Valor(nota, "VALIDA_SUFRAMA") == 0 || Texto(nota, "SUFRAMA").isEmpty())
        return false;
    const TField* validade = nota.FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    if (validade->IsNull())
        return false;
    return nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime() <= validade->AsDateTime();
}

QStringList LinhasTextoCorpo(const QString& texto)
{
    QString limpo = LimpaTextoImpressao(texto);
    limpo.remove(QLatin1Char('\n'));
    if (texto.isEmpty())
        limpo.clear();
    return limpo.split(QLatin1Char('\r'));
}

QStringList Pedacos(const QString& texto, int tamanho, int maximo)
{
    QStringList pedacos;
    for (int inicio = 0; inicio < texto.size() && (maximo == 0 || inicio / tamanho < maximo); inicio += tamanho) {
        const QString pedaco = texto.mid(inicio, tamanho);
        if (!pedaco.isEmpty())
            pedacos << pedaco;
    }
    return pedacos;
}

QString TextoFrete(TF_Nota_Faturada& tela, const TDataSet& nota)
{
    const bool semFrete = !tela.Q_Parametros->IsEmpty() && Valor(*tela.Q_Parametros, "IMPRIME_FRETE_NOTA") == 0 &&
                          (tela.Q_Frete->IsEmpty() || Valor(*tela.Q_Frete, "TIPO_FRETE") != 1);
    return semFrete ? QStringLiteral("0,00") : Mascara("###,###,##0.00", Valor(nota, "FRETE"));
}

// ----- the host's queries

void AbreItens(TF_Nota_Faturada& tela, TQuery* origem, double sequencialNota)
{
    TQuery* itens = tela.Q_Item_Nota;
    itens->Close();
    if (origem != itens)
        itens->SQL().Assign(origem->SQL());
    itens->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(sequencialNota);
    itens->Open();
}

void AbreObservacoes(TF_Nota_Faturada& tela, double sequencialNota, bool sempreMetodoC)
{
    auto quantidade = [](TQuery* q) { return q->Active() && !q->IsEmpty() ? Valor(*q, "QUANTIDADE") : 0.0; };
    TQuery* obs = tela.Q_Observacao;
    obs->Close();
    if (sempreMetodoC || (quantidade(tela.Q_VerificaMarchant) <= 0 && quantidade(tela.Q_VerificaDistribuicao) <= 0))
        obs->SQL().Assign(tela.Q_Observacao_MetodoC->SQL());
    else
        obs->SQL().Assign(tela.Q_ObservacaoMarchant->SQL());
    obs->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencialNota);
    obs->Open();
}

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

QStringList ClassificacoesNcm(double sequencialNota, const QString& tag)
{
    auto q = NovaQuery({" SELECT /*" + tag + "*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                        QStringLiteral("        CF.CODIGO_NCM Classificacao_Fiscal "),
                        QStringLiteral("   FROM Tavro_Fis.Classificacao_Fiscal CF, "),
                        QStringLiteral("        TAVRO_VEN.PRODUTO P, "),
                        QStringLiteral("        TAVRO_VEN.ITEM_SAIDA_PRODUTO NS "),
                        QStringLiteral("  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "),
                        QStringLiteral("    AND P.Sequencial_Produto                = NS.Sequencial_Produto "),
                        QStringLiteral("    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "),
                        QStringLiteral("  ORDER BY 1, 2 ")});
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(sequencialNota);
    q->Open();
    QStringList pares;
    for (q->First(); !q->Eof(); q->Next())
        pares << Texto(*q, "CODIGO_CLASSIFICACAO") + QLatin1Char('-') + Texto(*q, "CLASSIFICACAO_FISCAL");
    return pares;
}

// ----- selection and numbering

void SelecionaNotas(TF_Nota_Faturada& tela)
{
    TQuery* q = tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().BeginUpdate();
    q->SQL().Clear();
    q->SQL().SetText(tela.SQLImprimeNota);
    q->SQL().Add(QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)"));
    // The key breaks ties between notes without a number yet, so the order is always the same.
    q->SQL().Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"));
    q->SQL().EndUpdate();
    q->Open();
    q->First();
}

double ProximoNumero(double empresa, bool bloqueia)
{
    if (bloqueia) {
        auto lock = NovaQuery({QStringLiteral("Begin "),
                               QStringLiteral("lock table tavro_mat.nota_saida_sequencia in exclusive mode; "),
                               QStringLiteral("End; ")});
        lock->ExecSQL();
    }
    auto q = NovaQuery({QStringLiteral("Select Max(sequencia_nota) + 1 proxima_nota "),
                        QStringLiteral("  from tavro_mat.nota_saida_sequencia "),
                        QStringLiteral(" where codigo_empresa = :empresa ")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    const TField* proxima = q->FieldByName(QStringLiteral("PROXIMA_NOTA"));
    if (proxima->IsNull())
        throw Exception(QStringLiteral("A empresa %1 não tem sequência de notas fiscais de saída; a nota não foi impressa.")
                            .arg(empresa));
    return proxima->AsFloat();
}

namespace {

// A user's number may not be one that another note of the company already carries.
void VerificaNumeroLivre(double empresa, double numero, double sequencialNota)
{
    auto q = NovaQuery({QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TAVRO_MAT.NOTA_SAIDA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa AND NOTA_SAIDA = :nota"),
                        QStringLiteral("   AND SITUACAO <> 'G' AND SEQUENCIAL_NOTA_SAIDA <> :sequencial")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    q->ParamByName(QStringLiteral("sequencial")).SetAsFloat(sequencialNota);
    q->Open();
    if (Valor(*q, "QUANTIDADE") > 0)
        throw Exception(QStringLiteral("O número de nota %1 já pertence a outra nota da empresa %2; a nota não foi impressa.")
                            .arg(FormatFloat(QStringLiteral("000000"), numero))
                            .arg(empresa));
}

// A copy of a host update block without its commit, to run inside a transaction of the layout.
std::unique_ptr<TQuery> SemCommit(const TQuery* bloco)
{
    QStringList linhas;
    for (const QString& l : bloco->SQL().List())
        if (l.trimmed().compare(QLatin1String("COMMIT;"), Qt::CaseInsensitive) != 0)
            linhas << l;
    auto q = NovaQuery(linhas);
    q->Params().AssignValues(bloco->Params());
    return q;
}

// The note's number: its own when printed before; else the sequence's next (under the lock when
// bloqueia) unless the user gave one, which must not belong to another note when it is recorded.
void NumeraNota(TF_Nota_Faturada& tela, const TQuery& nota, bool registra, bool bloqueia,
                const std::function<double(double)>& ajusta)
{
    if (Texto(nota, "SITUACAO") == QLatin1String("I")) {
        tela.NumeroNota = Valor(nota, "NOTA_SAIDA");
    } else if (tela.NumeroNotaInformado == 0) {
        tela.NumeroNota = ProximoNumero(Valor(nota, "CODIGO_EMPRESA"), bloqueia);
        if (ajusta)
            tela.NumeroNota = ajusta(tela.NumeroNota);
    } else if (registra) {
        VerificaNumeroLivre(Valor(nota, "CODIGO_EMPRESA"), tela.NumeroNota, Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    }
}

void ExecutaBloco(TQuery* bloco, const QList<QPair<const char*, QVariant>>& valores)
{
    for (const auto& [nome, valor] : valores) {
        TParam& p = bloco->ParamByName(QString::fromLatin1(nome));
        if (valor.typeId() == QMetaType::QString)
            p.SetAsString(valor.toString());
        else
            p.SetAsFloat(valor.toDouble());
    }
    bloco->ExecSQL();
}

}  // namespace

double SeisDigitos(double numero)
{
    const qint64 n = qint64(numero);
    return n > 999999 && n % 1000000 == 0 ? numero + 1 : numero;
}

QString MensagemLimite()
{
    return QStringLiteral("A nota possui mais itens que o permitido!");
}

void NotaContexto::AtualizaTitulos()
{
    const double numero = tela.NumeroNota;
    const double pedido = Valor(nota, "SEQUENCIAL_PEDIDO");
    const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
    if (registra) {
        // Inside the note's transaction: the renumbering is committed with the recording.
        auto q = NovaQuery({QStringLiteral("SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, "
                                           ":sequencial_nota_saida, false) LINHAS")});
        q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
        q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
        q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
        q->Open();
        return;
    }
    ExecutaBloco(tela.Q_Atualiza_Titulo,
                 {{"nota", numero}, {"sequencial_pedido", pedido}, {"sequencial_nota_saida", sequencial}});
}

void NotaContexto::Recusa()
{
    ui::MessageDlg(MensagemLimite(), ui::MsgKind::Information, ui::kOK);
    Abort();
}

void CicloPadrao(TF_Nota_Faturada** referencia, const Pagina& pagina,
                 const std::function<void(NotaContexto&)>& corpo)
{
    TF_Nota_Faturada& tela = **referencia;
    TRDprint& rd = *tela.RDprint;
    TQuery& nota = *tela.Q_Imprime_Nota;
    TDatabase& db = dataBase();

    rd.TamanhoQteLinhas = pagina.linhas;
    rd.TamanhoQteColunas = pagina.colunas;
    rd.TamanhoQteLPP = pagina.lpp;
    rd.FonteTamanhoPadrao = pagina.fonte;
    rd.UsaGerenciadorImpr = pagina.spooler;

    SelecionaNotas(tela);
    while (!nota.Eof()) {
        bool registra = false;
        bool transacaoPropria = false;
        try {
            rd.Abrir();
            if (!rd.Setup())
                Abort();
            const bool preview = rd.OpcoesPreview.Preview;
            rd.OpcoesPreview.BotaoImprimir = preview ? Inativo : Ativo;

            const bool jaImpressa = Texto(nota, "SITUACAO") == QLatin1String("I");
            registra = !preview && !jaImpressa;
            const double empresa = Valor(nota, "CODIGO_EMPRESA");
            const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
            if (registra && !db.InTransaction()) {
                db.StartTransaction();
                transacaoPropria = true;
            }
            NumeraNota(tela, nota, registra, !preview, nullptr);

            NotaContexto contexto(tela, rd, nota, preview, registra);
            corpo(contexto);

            rd.Fechar();
            if (registra) {
                ExecutaBloco(tela.Q_Atualiza_NotaC, {{"nota", tela.NumeroNota},
                                                     {"empresa", empresa},
                                                     {"sequencial_pedido", Valor(nota, "SEQUENCIAL_PEDIDO")},
                                                     {"sequencial_nota_saida", sequencial},
                                                     {"serie", Texto(nota, "SERIE_CATEGORIA")},
                                                     {"especie", Texto(nota, "ESPECIE_CATEGORIA")}});
                if (tela.NumeroNotaInformado > 0)
                    tela.NumeroNota += 1;
            }
        } catch (...) {
            if (rd.Aberto())
                rd.Descartar();
            if (transacaoPropria && db.InTransaction())
                db.Rollback();
            throw;
        }
        nota.Next();
    }
    nota.Close();
}

QStringList QuebraTexto(const QString& texto, int largura)
{
    QStringList linhas;
    QString atual;
    const QStringList palavras = QString(texto).replace(QLatin1Char('\t'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString palavra : palavras) {
        while (palavra.size() > largura) {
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

void CicloRelatorioUnico(TF_Nota_Faturada** referencia, const OpcoesRelatorioUnico& opcoes,
                         const std::function<void(NotaContexto&)>& corpo)
{
    TF_Nota_Faturada& tela = **referencia;
    TRDprint& rd = *opcoes.rd;
    TQuery& nota = *tela.Q_Imprime_Nota;
    TDatabase& db = dataBase();

    rd.TamanhoQteLinhas = opcoes.linhas;
    rd.TamanhoQteColunas = opcoes.colunas;
    rd.FonteTamanhoPadrao = opcoes.fonte;
    if (opcoes.dialogo == Dialogo::PrintDialog1 && !tela.PrintDialog1->Execute())
        return;
    // The report is opened and its setup shown before the notes are selected.
    rd.Abrir();
    if (opcoes.dialogo == Dialogo::Setup && !rd.Setup())
        Abort();
    const bool preview = rd.OpcoesPreview.Preview;
    rd.OpcoesPreview.BotaoImprimir = preview ? Inativo : Ativo;

    const double numeroInicial = tela.NumeroNota;
    bool transacaoPropria = false;
    try {
        opcoes.seleciona(tela);
        if (nota.Eof()) {
            // No note: no blank form goes to the printer.
            rd.Descartar();
            nota.Close();
            return;
        }
        if (!preview && !db.InTransaction()) {
            db.StartTransaction();
            transacaoPropria = true;
        }
        while (!nota.Eof()) {
            const bool jaImpressa = Texto(nota, "SITUACAO") == QLatin1String("I");
            const bool registra = !preview && !jaImpressa;
            const double empresa = Valor(nota, "CODIGO_EMPRESA");
            const double sequencial = Valor(nota, "SEQUENCIAL_NOTA_SAIDA");
            NumeraNota(tela, nota, registra, !preview, opcoes.ajustaNumero);

            NotaContexto contexto(tela, rd, nota, preview, registra);
            corpo(contexto);

            if (registra) {
                auto bloco = SemCommit(tela.*opcoes.registro);
                for (const auto& [nome, valor] : QList<QPair<const char*, double>>{
                         {"nota", tela.NumeroNota},
                         {"empresa", empresa},
                         {"sequencial_pedido", Valor(nota, "SEQUENCIAL_PEDIDO")},
                         {"sequencial_nota_saida", sequencial}})
                    bloco->ParamByName(QString::fromLatin1(nome)).SetAsFloat(valor);
                bloco->ExecSQL();
                if (tela.NumeroNotaInformado > 0)
                    tela.NumeroNota += 1;
            }
            nota.Next();
            if (!nota.Eof())
                rd.NovaPagina();
        }
        rd.Fechar();
        if (transacaoPropria)
            db.Commit();
    } catch (...) {
        if (rd.Aberto())
            rd.Descartar();
        if (transacaoPropria && db.InTransaction())
            db.Rollback();
        tela.NumeroNota = numeroInicial;
        throw;
    }
    nota.Close();
}

}  // namespace tavro::printing::outbound
