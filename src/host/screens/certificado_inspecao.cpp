/*
 * Builds the parameter screen for sanitary certificates and transit guides and prints one note at
 * a time through an export of the library. A caller first sets the export and opens the note,
 * which loads the company's defaults, then overrides fields by name, and finally presses the print
 * button. The click handler refuses to run without an export or a note, reopens the queries,
 * resets the per-print state and brackets the export's call between opening and closing the
 * report. The export gets the screen itself and so can reach its public queries, fields and report
 * component.
 */
#include "host/screens/certificado_inspecao.h"

#include "host/screens/host_query.h"

#include "platform/core/exceptions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The notes the screen prints, the note's key being :NOTA_SAIDA: a printed manual note, with the
// service items its rows are made of.
const QStringList kNotaImpressa = {
    "  FROM TAVRO_MAT.NOTA_SAIDA N",
    "  JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
    "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
    "  JOIN TAVRO_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
    "  LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA",
    "   AND N.SITUACAO = 'I'",
    "   AND N.ORIGEM = 'M'",
};

// The certificate's rows, one per product group of the note.
QStringList relatorio(bool codigoProdutoSif)
{
    // SUM(I.PESO) adds up within a group, while the OVER () forms run across the finished groups.
    // For groups weighing 100 and 50, both rows carry PESO_TOTAL 150 and QUANTIDADE_TOTAL 2, the
    // number of groups. An item without a product still gives a row, with its own description and
    // unit, because PRODUTO is left-joined.
    QStringList sql = {
        "SELECT COALESCE(P.DESCRICAO_CERTIFICADO, I.DESCRICAO) DESCRICAO,",
        "       CASE WHEN P.CODIGO_PRODUTO IS NULL THEN I.CODIGO_UNIDADE_MEDIDA ELSE P.ESPECIE_VOLUME END NATUREZA_VOLUME,",
        "       SUM(I.QUANTIDADE) QUANTIDADE, SUM(I.PESO) PESO,",
        "       CASE WHEN MIN(N.NOTA_SAIDA) OVER () = MAX(N.NOTA_SAIDA) OVER ()",
        "            THEN CAST(MIN(N.NOTA_SAIDA) OVER () AS text)",
        "            ELSE CAST(MIN(N.NOTA_SAIDA) OVER () AS text) || ' a ' || CAST(MAX(N.NOTA_SAIDA) OVER () AS text) END NOTAS,",
        "       CASE WHEN MIN(C.RAZAO_SOCIAL) <> MAX(C.RAZAO_SOCIAL) THEN 'DIVERSOS' ELSE MAX(C.RAZAO_SOCIAL) END CONSIGNATARIO,",
        "       CASE WHEN MIN(CONCAT(C.CIDADE, ' - ', C.UF)) <> MAX(CONCAT(C.CIDADE, ' - ', C.UF)) THEN 'DIVERSOS'",
        "            ELSE MAX(CONCAT(C.CIDADE, ' - ', C.UF)) END DESTINO,",
        "       CASE WHEN MIN(C.ENDERECO) <> MAX(C.ENDERECO) THEN 'DIVERSOS' ELSE MAX(C.ENDERECO) END ENDERECO_DESTINO,",
        "       E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, CONCAT(E.CIDADE, ' - ', E.UF) PONTO_EMBARQUE,",
        "       E.CIDADE CIDADE, E.ENDERECO ENDERECO_ORIGEM, E.ESTABELECIMENTO_ORIGEM, E.SIF,",
        "       COALESCE(MAX(MAX(N.MARCA)) OVER (), ' ') MARCA, N.DATA_EMISSAO,",
        "       COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(SUM(I.PESO)) OVER () PESO_TOTAL,",
        "       P.CODIGO_PRODUTO PRODUTO, N.NOTA_SAIDA",
    };
    // The column is hung on the last line of the select list, so this must come before the FROM
    // lines are appended. The same flag adds it to GROUP BY below; PostgreSQL would refuse the
    // column in one place without the other.
    if (codigoProdutoSif)
        sql.last() += QStringLiteral(", P.CODIGO_PRODUTO_SIF");
    sql << kNotaImpressa
        << " GROUP BY I.DESCRICAO, P.DESCRICAO_CERTIFICADO, I.CODIGO_UNIDADE_MEDIDA, P.ESPECIE_VOLUME, P.CODIGO_PRODUTO,"
        << (codigoProdutoSif ? "          P.CODIGO_PRODUTO_SIF," : "")
        << "          N.NOTA_SAIDA, N.DATA_EMISSAO, E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.ENDERECO, E.ESTABELECIMENTO_ORIGEM, E.SIF"
        // Rows of one description follow the product code, then the unit and the item's own text,
        // so the page prints them in the same order every time.
        << " ORDER BY DESCRICAO, PRODUTO, NATUREZA_VOLUME, I.DESCRICAO";
    return sql;
}

// Opened by abreEmpresa for the company of the chosen note; a company without a parameter row
// leaves it open but empty.
const QStringList kVerificaImprimeDados = {
    "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA",
    "  FROM TAVRO_VEN.PARAMETROS",
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
};

// The defaults: series 1, degrees 0 and copies 3 where the company has none.
const QStringList kParametroImpressao = {
    "SELECT COALESCE(SERIE_CERTIFICADO, '1') SERIE, COALESCE(GRAU_CERTIFICADO, '0') GRAU,",
    "       COALESCE(VIAS_CERTIFICADO, 3) VIAS, COALESCE(INFORMAR_NUMERO_SIF, 0) INFORMAR_NUMERO_SIF",
    "  FROM TAVRO_VEN.PARAMETROS",
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
};

// The company is reached through the note, so an unknown note gives no row, which abreEmpresa
// turns into its message. SITUACAO and ORIGEM are not tested here.
const QStringList kEmpresa = {
    "SELECT E.CODIGO_EMPRESA, CONCAT(E.CIDADE, ' - ', E.UF) CIDADE, E.RAZAO_SOCIAL NOME_EMPRESA",
    "  FROM TAVRO_FIS.EMPRESA E",
    "  JOIN TAVRO_MAT.NOTA_SAIDA N ON N.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
};

// Makes one text field with its caption row. The object name is more than a label: InformaValor
// finds the field by it, so renaming one changes the name a user must give.
tavro::ui::TEdit* edit(QWidget* owner, QFormLayout* form, const char* name, const QString& caption, bool upper,
                       const QString& text = QString())
{
    auto* e = new tavro::ui::TEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    if (upper)
        e->SetCharCase(tavro::ui::TEditCharCase::ecUpperCase);
    e->SetText(text);
    form->addRow(caption, e);
    return e;
}

// The rows and columns each form prints (the last row and the last column a field reaches).
const QHash<QString, TF_Rel_Nota_Avulsa_Certificado_Inspecao::Pagina>& paginas()
{
    // Each entry is rows, columns and whether the report query adds CODIGO_PRODUTO_SIF: {44, 144,
    // true} is 44 rows by 144 columns with that column. The names are keys matched with their
    // exact case, and SetExportacao refuses an export that has no entry. The table is built on the
    // first call and shared afterwards.
    static const QHash<QString, TF_Rel_Nota_Avulsa_Certificado_Inspecao::Pagina> table = {
        {"ex_impressao_certificado_sanitario_orvelo", {50, 153, false}},
        {"ex_impressao_certificado_sanitario_orvelo_pelumar", {47, 153, false}},
        {"ex_impressao_certificado_sanitario_orvelo_sotavi", {53, 153, false}},
        {"ex_ImpressaoCertificadoSanitarioOrveloDunasel", {50, 153, false}},
        {"ex_impressao_certificado_sanitario_osmedra", {49, 153, false}},
        {"ex_impressao_guia_transito_crestal", {49, 142, false}},
        {"ex_impressao_guia_transito_orvelo", {51, 153, false}},
        {"ex_impressao_guia_transito_orvelo_pelumar", {47, 153, false}},
        {"ex_ImpressaoGuiaTransitoOrveloDunasel", {50, 153, false}},
        {"ex_impressao_guia_transito_dunasel", {44, 144, true}},
        {"ex_impressao_certificado_sanitario_cordane", {51, 156, false}},
        {"ex_impressao_guia_transito_cordane", {51, 156, false}},
        {"ex_impressao_certificado_sanitario_cambrio", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_dostrel", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_lunavex", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_lunavexnorte", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_novacor", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_varmok", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_serquim", {44, 142, false}},
        {"ex_impressao_guia_transito_lunavex", {44, 142, false}},
        {"ex_impressao_guia_transito_tamberi", {44, 142, false}},
        {"ex_impressaoGuiaTransitoSelvino", {44, 142, false}},
        {"ex_impressao_guia_transito_selvino_marivel", {44, 142, false}},
        {"ex_ImpressaoGuiaTransitoDostrel", {44, 150, false}},
        {"ex_impressao_certificado_sanitario_touro_serra", {44, 142, false}},
        {"ex_impressao_guia_transito_touro_serra", {44, 142, false}},
        {"ex_impressao_certificado_sanitario_avulso_kzdbeef", {44, 142, false}},
        {"ex_impressao_guia_transito_avulso_kzdbeef", {49, 142, false}},
        {"ex_impressao_certificado_sanitario_wqv_alimentos", {44, 142, false}},
        {"ex_impressao_guia_transito_wqv_alimentos", {44, 142, false}},
    };
    return table;
}

}  // namespace

// Creates the queries without opening them, then the report component and the fields. The database
// is read later, in AbreNota and in the print click.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    Q_Relatorio = tavro::host::HostQuery(this, "Q_Relatorio", relatorio(false));
    Q_RelatorioSelvino = tavro::host::HostQuery(this, "Q_RelatorioSelvino", relatorio(true));
    Q_Verifica_Imprime_Dados = tavro::host::HostQuery(this, "Q_Verifica_Imprime_Dados", kVerificaImprimeDados);
    Q_Parametro_Impressao = tavro::host::HostQuery(this, "Q_Parametro_Impressao", kParametroImpressao);
    Q_Empresa = tavro::host::HostQuery(this, "Q_Empresa", kEmpresa);

    // The form's settings of the report component.
    RDprint1 = new TRDprint(this);
    // This page size is a starting value; B_VisualizaClick replaces it with the chosen form's
    // before it opens the report.
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 142;
    RDprint1->TamanhoQteLPP = Seis;
    RDprint1->FonteTamanhoPadrao = S17cpp;
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->PortaComunicacao = QStringLiteral("LPT1");
    RDprint1->OpcoesPreview.Preview = false;

    auto* layout = new QVBoxLayout(this);
    rgTipoDocumento = new QGroupBox(QStringLiteral("Tipo de Documento"), this);
    rgTipoDocumento->setObjectName(QStringLiteral("rgTipoDocumento"));
    auto* tipos = new QVBoxLayout(rgTipoDocumento);
    m_guia = new QRadioButton(QStringLiteral("Guia Trânsito"), rgTipoDocumento);
    m_certificado = new QRadioButton(QStringLiteral("Certificado Sanitário"), rgTipoDocumento);
    tipos->addWidget(m_guia);
    tipos->addWidget(m_certificado);
    // The two buttons share a parent, so Qt keeps them exclusive: checking one clears the other.
    // One is checked from the start, so TipoDocumento has a definite answer.
    m_certificado->setChecked(true);
    layout->addWidget(rgTipoDocumento);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Series 1, degrees 0 and 3 copies repeat the COALESCE defaults of kParametroImpressao, so a
    // company without a parameter row starts with the same values as one whose columns are null.
    // Change both together.
    edSerie = edit(this, form, "edSerie", QStringLiteral("Série"), true, QStringLiteral("1"));
    edGrau1 = edit(this, form, "edGrau1", QStringLiteral("Temperatura"), true, QStringLiteral("0"));
    edGrau2 = edit(this, form, "edGrau2", QStringLiteral("Unidade"), true, QStringLiteral("GRAUS"));
    edVias = new tavro::ui::TNumEdit(this);
    edVias->setObjectName(QStringLiteral("edVias"));
    edVias->SetDecimals(0);
    edVias->SetValue(3);
    form->addRow(QStringLiteral("Vias"), edVias);
    edMeioTransporte = edit(this, form, "edMeioTransporte", QStringLiteral("Meio de Transporte"), true);
    edPlaca = edit(this, form, "edPlaca", QStringLiteral("Placa"), true);
    edNumeroLacre = edit(this, form, "edNumeroLacre", QStringLiteral("Número Lacre"), false);
    AdrockDateTimeEdit3 = new tavro::ui::TcxTimeEdit(this);
    AdrockDateTimeEdit3->setObjectName(QStringLiteral("AdrockDateTimeEdit3"));
    form->addRow(QStringLiteral("Hora Lacre"), AdrockDateTimeEdit3);
    EdtSif = edit(this, form, "EdtSif", QStringLiteral("S.I.F."), false);
    edtEstabelecimentoOrigem = edit(this, form, "edtEstabelecimentoOrigem", QStringLiteral("Estabelecimento de Origem"), true);
    Memo1 = new tavro::ui::TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Where Courier New is not installed, the hint makes Qt choose another fixed-width font, so
    // text lined up in columns stays lined up.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    Memo1->setFont(courier);
    form->addRow(QStringLiteral("Observações"), Memo1);
    B_Visualiza = new QPushButton(QStringLiteral("Imprimir"), this);
    B_Visualiza->setObjectName(QStringLiteral("B_Visualiza"));
    layout->addWidget(B_Visualiza);
    tavro::ui::on(B_Visualiza, &QPushButton::clicked, this, [this](bool) { B_VisualizaClick(B_Visualiza); });
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() = default;

// Tests the keys with the same FROM and WHERE the report query uses, so the list and the print
// agree on what a printable note is. A note without service items, or whose SITUACAO is not 'I',
// is not in it. It needs no screen to be built.
QList<double> TF_Rel_Nota_Avulsa_Certificado_Inspecao::NotasDaLista(const QList<double>& keys)
{
    return tavro::host::KeysListed(QStringList{"SELECT 1"} + kNotaImpressa, keys, "NOTA_SAIDA");
}

// The codes are the ones InformaValor takes for rgTipoDocumento: 1 for the certificate, 0 for the
// guide.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::TipoDocumento() const
{
    return m_certificado->isChecked() ? 1 : 0;
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::Pagina TF_Rel_Nota_Avulsa_Certificado_Inspecao::PaginaDe(const QString& exportacao)
{
    const auto& table = paginas();
    const auto it = table.find(exportacao);
    if (it == table.end())
        throw Exception(QStringLiteral("%1 não é um certificado ou guia de trânsito.").arg(exportacao));
    return *it;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::SetExportacao(const QString& nome, Exportacao exportacao)
{
    // Called only for its exception: an unknown name is refused before either member changes, so
    // the export set earlier stays in place.
    PaginaDe(nome);
    m_nomeExportacao = nome;
    m_exportacao = exportacao;
}

// Makes the note current and loads its company's series, temperature and copies into the fields.
// Call it before InformaValor, since it overwrites edSerie, edGrau1 and edVias; the other fields
// keep what they hold.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::AbreNota(double sequencialNotaSaida)
{
    // Set first because abreEmpresa takes its key from this member.
    m_nota = sequencialNotaSaida;
    abreEmpresa();
    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Parametro_Impressao->Open();
    // Without a parameter row the three fields are left alone, so they show the starting values or
    // those of the note opened before.
    if (!Q_Parametro_Impressao->IsEmpty()) {
        edSerie->SetText(Q_Parametro_Impressao->FieldByName(QStringLiteral("SERIE"))->AsString());
        edGrau1->SetText(Q_Parametro_Impressao->FieldByName(QStringLiteral("GRAU"))->AsString());
        edVias->SetValue(Q_Parametro_Impressao->FieldByName(QStringLiteral("VIAS"))->AsFloat());
    }
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::abreEmpresa()
{
    // The query is closed before its parameter changes, so that Open runs the statement for the
    // current note rather than keeping the former rows.
    Q_Empresa->Close();
    Q_Empresa->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(m_nota);
    Q_Empresa->Open();
    // Format 'f' with no decimals writes the whole key: 12345678 stays that, where the default
    // format would give 1.23457e+07.
    if (Q_Empresa->IsEmpty())
        throw Exception(QStringLiteral("A nota %1 não existe.").arg(m_nota, 0, 'f', 0));
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Verifica_Imprime_Dados->Open();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::InformaValor(const QString& nome, const QString& valor)
{
    tavro::ui::TEdit* const edits[] = {edSerie, edGrau1,       edGrau2, edMeioTransporte,
                                       edPlaca, edNumeroLacre, EdtSif,  edtEstabelecimentoOrigem};
    // The temperature's value is a number ("-18", "4,5"); its unit word and the other edits are texts.
    static const QRegularExpression temperatura(QStringLiteral("^[-+]?[0-9]{1,4}([,.][0-9]{1,2})?$"));
    // Up to four digits and two decimals pass, with a comma or a point: "12345", "4,555" and "-18
    // C" are refused. Outer blanks are ignored for the test, but the text is stored as given.
    if (nome == QLatin1String("edGrau1") && !temperatura.match(valor.trimmed()).hasMatch())
        throw Exception(QStringLiteral("%1 takes a temperature such as -18 or 4,5, not %2").arg(nome, valor));
    for (tavro::ui::TEdit* e : edits) {
        if (e->objectName() == nome) {
            // The field's own case setting decides: "abc1d23" for edPlaca is stored as "ABC1D23",
            // while edNumeroLacre and EdtSif keep the text as given.
            e->SetText(e->CharCase() == tavro::ui::TEditCharCase::ecUpperCase ? valor.toUpper() : valor);
            return;
        }
    }
    bool ok = false;
    if (nome == QLatin1String("edVias")) {
        // 0 is accepted; "-1" and "3,5" are refused.
        const int vias = valor.toInt(&ok);
        if (!ok || vias < 0)
            throw Exception(QStringLiteral("edVias takes a whole number, not %1").arg(valor));
        edVias->SetValue(vias);
    } else if (nome == QLatin1String("Memo1")) {
        Memo1->SetText(valor);
    } else if (nome == QLatin1String("AdrockDateTimeEdit3")) {
        // "07:30" is taken, while "24:00" is no valid QTime and is refused.
        const QTime hora = QTime::fromString(valor, QStringLiteral("HH:mm"));
        if (!hora.isValid())
            throw Exception(QStringLiteral("AdrockDateTimeEdit3 takes a time HH:MM, not %1").arg(valor));
        AdrockDateTimeEdit3->SetTime(hora);
    } else if (nome == QLatin1String("rgTipoDocumento")) {
        if (valor != QLatin1String("0") && valor != QLatin1String("1"))
            throw Exception(QStringLiteral("rgTipoDocumento takes 0 or 1, not %1").arg(valor));
        (valor == QLatin1String("1") ? m_certificado : m_guia)->setChecked(true);
    } else if (nome == QLatin1String("ColunaBase")) {
        // Unlike edVias, this takes negative numbers as well.
        ColunaBase = valor.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("ColunaBase takes a whole number, not %1").arg(valor));
    } else {
        throw Exception(QStringLiteral("The certificate screen has no field %1").arg(nome));
    }
}

// Prints the current note with the chosen export. Everything that can refuse the print comes
// before Abrir, so a refusal leaves no report open.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject*)
{
    if (!m_exportacao)
        throw Exception(QStringLiteral("Nenhum certificado ou guia escolhido para imprimir."));
    // Key 0 stands for no note chosen, so AbreNota must have run with a real key.
    if (m_nota == 0)
        throw Exception(QStringLiteral("Nenhuma nota escolhida para imprimir."));
    const Pagina pagina = PaginaDe(m_nomeExportacao);

    // The report query afresh for every print (a layout may have changed its statement).
    Q_Relatorio->Close();
    // The flag comes from the form's page entry, so the statement has the extra column only for a
    // form that asks for it. The parameter is bound after the text, because it belongs to the new
    // statement.
    Q_Relatorio->SQL().SetText(relatorio(pagina.codigoProdutoSif).join(QLatin1Char('\n')));
    Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA")).SetAsFloat(m_nota);
    Q_Relatorio->Open();
    // Reads the company again for this print; a note deleted since AbreNota throws here, before
    // the report is opened.
    abreEmpresa();

    // Each print decides DIVERSOS from its own rows.
    Diversos = false;
    DiversosAvaliado = false;
    // One screen can print several notes in turn, and totals left by the former note would still
    // be there when this one starts.
    TotalQuantidade = 0;
    TotalPeso = 0;
    Q_Relatorio->First();
    // The first row's consignee and destination are kept as the reference for this print; the
    // current-row pair below starts out empty.
    ConsignatarioPrimeiro = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    DestinoPrimeiro = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    ConsignatarioAtual.clear();
    DestinoAtual.clear();

    // Set on each print and ahead of Abrir, so the 50 by 153 page of one form does not carry over
    // to a 44 by 142 one printed next on the same screen.
    RDprint1->TamanhoQteLinhas = pagina.linhas;
    RDprint1->TamanhoQteColunas = pagina.colunas;
    RDprint1->TamanhoQteLPP = Seis;
    RDprint1->FonteTamanhoPadrao = S17cpp;
    RDprint1->Abrir();
    try {
        // The export takes the address of a pointer to the screen, not the screen's address. The
        // local variable provides it and is gone after the click, so that address is good only
        // during the call.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao* referencia = this;
        m_exportacao(&referencia);
    } catch (...) {
        // Whatever was thrown, the opened report is discarded instead of closed, so a half-built
        // one does not go out as finished. The bare throw keeps the exception's type, which lets a
        // caller tell EAbort from an error.
        RDprint1->Descartar();
        throw;
    }
    // Reached only when the export returned normally; this ends the report that Abrir began.
    RDprint1->Fechar();
}
