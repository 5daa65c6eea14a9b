/*
 * Looks up a company's tax registration by document and state, through an HTTP service with a
 * one-day database cache, and lets the user choose the address to keep. ConsultaNovoCNPJ opens the
 * dialog; its first button runs ConsultaCNPJ, which fetches and parses the reply through
 * BuscaXMLCadastro and leaves the outcome in XMLCadastro. The CEP found there is then searched
 * through _F_CEP, which offers a second address, and b_confirmarClick settles which one stays in
 * XMLCadastro. _Resultado carries the outcome code between these steps and back to the caller.
 * FormCreate has to run before the form is shown or a query is made, since it records the full
 * height and creates _F_CEP.
 */
#include "entities/cadastros/u_sefaz.h"

#include "entities/cadastros/u_cep.h"
#include "entities/registro_telas.h"
#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/soap/http_client.h"
#include "platform/soap/soap_errors.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Constructed during static initialisation, it hands the screen registry a factory for this form
// under its class name. No code refers to the variable afterwards.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_SEFAZ"),
                                               [](QWidget* owner) { return TForm::Create<TF_SEFAZ>(owner); });

// The chosen text goes unchanged into the request and the cache key, so these entries must stay
// plain two-letter state codes.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// lerParametros fills this by position, so the order of the fields must match its initialiser
// list; all are strings, and a swap would still compile.
struct Parametros {
    QString cnpj, host, porta, grupo, usuario, senha;
};

// Returns false when the join finds no row, that is, when the company has no parameters row. The
// company is the one pkg_tavro.get_empresa() reports for the database session, not the code passed
// to the form. If several rows match, the first one is used.
bool lerParametros(Parametros& p)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha\n"
                       "from tavro_fis.empresa e, tavro_nfe.parametros p\n"
                       "where e.codigo_empresa = p.codigo_empresa\n"
                       "and e.codigo_empresa = pkg_tavro.get_empresa()"));
    q.Open();
    if (q.IsEmpty())
        return false;
    p = {q.FieldByName("CNPJ")->AsString(),         q.FieldByName("EDOC_HOST")->AsString(),
         q.FieldByName("EDOC_PORTA")->AsString(),   q.FieldByName("EDOC_GRUPO")->AsString(),
         q.FieldByName("EDOC_USUARIO")->AsString(), q.FieldByName("EDOC_SENHA")->AsString()};
    return true;
}

// A dash before the sixth character of a non-empty code.
QString comTraco(const QString& cep)
{
    // "12345678" becomes "12345-678". Apply it once, to a code without a dash; enderecoDe delivers
    // the CEP in that form.
    return cep.isEmpty() ? cep : cep.left(5) + u'-' + cep.mid(5);
}

}  // namespace

// Decodes named, decimal and hexadecimal references in one pass from left to right. Decoded output
// is not scanned again, so "&amp;lt;" gives "&lt;" and not "<". A reference it does not know stays
// in the text as it came.
QString DecodificaEntidadesHtml(const QString& texto)
{
    // Built on the first call and shared by later ones. The keys are case-sensitive, as they must
    // be: "Ccedil" and "ccedil" are different letters.
    static const QHash<QString, QChar> nomes = [] {
        QHash<QString, QChar> h;
        const std::pair<const char*, char16_t> t[] = {
            {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},    {"apos", '\''},   {"nbsp", 0xA0},
            {"ordm", 0xBA},   {"ordf", 0xAA},   {"deg", 0xB0},    {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2},
            {"Atilde", 0xC3}, {"Auml", 0xC4},   {"Ccedil", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA},
            {"Iacute", 0xCD}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},  {"Otilde", 0xD5}, {"Ouml", 0xD6},   {"Uacute", 0xDA},
            {"Uuml", 0xDC},   {"agrave", 0xE0}, {"aacute", 0xE1}, {"acirc", 0xE2},  {"atilde", 0xE3}, {"auml", 0xE4},
            {"ccedil", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA},  {"iacute", 0xED}, {"oacute", 0xF3},
            {"ocirc", 0xF4},  {"otilde", 0xF5}, {"ouml", 0xF6},   {"uacute", 0xFA}, {"uuml", 0xFC}};
        for (const auto& [n, c] : t)
            h.insert(QString::fromLatin1(n), QChar(c));
        return h;
    }();
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype semi = texto[i] == u'&' ? texto.indexOf(u';', i + 1) : -1;
        // The first test rejects a missing semicolon (-1) and an empty "&;". The second limits the
        // reference to nine characters, enough for the longest code point, "#x10FFFF", with eight;
        // an ampersand in running text with a distant semicolon is left alone.
        if (semi > i + 1 && semi - i <= 10) {
            const QString ref = texto.mid(i + 1, semi - i - 1);
            bool ok = false;
            uint code = 0;
            // The hexadecimal form is tested first because it also starts with "#". "&#xE7;" is
            // read in base 16 and "&#231;" in base 10, and both give code 231.
            if (ref.startsWith(u"#x") || ref.startsWith(u"#X"))
                code = ref.mid(2).toUInt(&ok, 16);
            else if (ref.startsWith(u'#'))
                code = ref.mid(1).toUInt(&ok, 10);
            // A number that fails to parse, is zero or lies above the Unicode limit falls through
            // to the name lookup and then to the plain copy below.
            if (ok && code > 0 && code <= 0x10FFFF) {
                // A code above 0xFFFF needs two UTF-16 units, which a single QChar could not hold;
                // 0x1F600 is one such code.
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                // Stops on the semicolon; the loop's own increment then steps past it.
                i = semi;
                continue;
            }
            if (nomes.contains(ref)) {
                out += nomes.value(ref);
                i = semi;
                continue;
            }
        }
        out += texto[i];
    }
    return out;
}

// Builds the dialog in code; the widgets have the form or Panel1 as parent, so Qt deletes them
// with it. The lower part, Panel1, stays hidden until a query gives an address to confirm.
TF_SEFAZ::TF_SEFAZ(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* lUF = new QLabel(QStringLiteral("UF"), this);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    for (const char* uf : kUFs)
        cmbUF->addItem(QString::fromLatin1(uf));
    // Starts with no state chosen, so currentText() is empty until the user picks one.
    cmbUF->setCurrentIndex(-1);
    cmbUF->installEventFilter(this);
    LTipoDocumento = new QLabel(QStringLiteral("CNPJ"), this);
    LTipoDocumento->setObjectName(QStringLiteral("LTipoDocumento"));
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    // The document comes from the caller through _Documento and is shown for information; queries
    // use _Documento, not this field.
    edDocumento->setReadOnly(true);
    cxButton1 = new QPushButton(QStringLiteral("&Prosseguir"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    linha->addWidget(lUF);
    linha->addWidget(cmbUF);
    linha->addWidget(LTipoDocumento);
    linha->addWidget(edDocumento, 1);
    linha->addWidget(cxButton1);
    layout->addLayout(linha);
    LProgresso = new QLabel(this);
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    LProgresso->setStyleSheet(QStringLiteral("color: blue"));
    LProgresso->setWordWrap(true);
    LProgresso->setText(QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
    layout->addWidget(LProgresso);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* painel = new QVBoxLayout(Panel1);
    L_nome = new QLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    QFont negrito = L_nome->font();
    negrito.setBold(true);
    L_nome->setFont(negrito);
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    // Both radio buttons share Panel1 as parent, so Qt makes them exclusive. The registration's
    // own address is the initial choice.
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    L_cep = new QLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    b_confirmar = new QPushButton(QStringLiteral("C&onfirmar"), Panel1);
    b_confirmar->setObjectName(QStringLiteral("b_confirmar"));
    painel->addWidget(L_nome);
    painel->addWidget(R_endereco1);
    painel->addWidget(R_endereco2);
    painel->addWidget(L_cep);
    painel->addWidget(b_confirmar, 0, Qt::AlignRight);
    layout->addWidget(Panel1);
    Panel1->setVisible(false);
    resize(560, 260);

    on(cxButton1, &QPushButton::clicked, this, [this](bool) { cxButton1Click(cxButton1); });
    on(b_confirmar, &QPushButton::clicked, this, [this](bool) { b_confirmarClick(b_confirmar); });
}

// Twelve seconds, shared by all instances. It replaces the receive timeout taken from the
// settings, and as a variable it can be changed at run time.
int TF_SEFAZ::ReadTimeoutMs = 12000;

TF_SEFAZ::~TF_SEFAZ()
{
    // FormDestroy sets the pointer to null after deleting, so if it has already run this delete
    // does nothing.
    delete _F_CEP;
}

void TF_SEFAZ::FormCreate(QObject*)
{
    // The full height, kept before FormShow shrinks the form; cxButton1Click returns to it when
    // the panel appears.
    v_Height = height();
    // Created without a parent, so Qt will not delete it: this form owns it and frees it in
    // FormDestroy or the destructor.
    _F_CEP = new TF_CEP(nullptr);
}

void TF_SEFAZ::FormShow(QObject*)
{
    LTipoDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    // isVisible() is false while the form itself is hidden, so the height test covers the first
    // showing. A form already shrunk, with its panel hidden, is left as it is.
    if (Panel1->isVisible() || height() >= v_Height) {
        Panel1->setVisible(false);
        // Removes the panel's share of the height but keeps at least 120. With a full height of
        // 260, a panel of 110 leaves 150, while one of 160 would leave 100 and gives 120.
        resize(width(), std::max(120, v_Height - Panel1->sizeHint().height()));
    }
}

void TF_SEFAZ::FormDestroy(QObject*)
{
    delete _F_CEP;
    _F_CEP = nullptr;
}

// Stops typed characters from changing the state in the combo box. Printable keys, space included,
// go to cmbUFKeyPress; arrows and other keys without printable text pass on, so the list can still
// be used from the keyboard.
bool TF_SEFAZ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbUF && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text()[0].isPrint()) {
            QChar c = key->text()[0];
            guard(cmbUF, [&] { cmbUFKeyPress(cmbUF, c); });
            // A null character means the handler refused the key; returning true keeps the event
            // from the combo box.
            if (c.isNull())
                return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TF_SEFAZ::cmbUFKeyPress(QObject*, QChar& key)
{
    // Refuses any character; the null value is the signal eventFilter tests.
    key = QChar();
}

void TF_SEFAZ::keyPressEvent(QKeyEvent* event)
{
    // Escape counts only without modifiers. The return keeps the base class from handling the same
    // key after Close().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    TForm::keyPressEvent(event);
}

QString TF_SEFAZ::NomeDocumento() const
{
    switch (_TipoDocumento) {
    case tdIE: return QStringLiteral("IE");
    case tdCPF: return QStringLiteral("CPF");
    // Also covers tdCNPJ, so any type other than IE and CPF is labelled CNPJ.
    default: return QStringLiteral("CNPJ");
    }
}

bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString)
{
    // The match is case-sensitive, and an empty sSubString is found in any string.
    return sString.contains(sSubString);
}

// Takes the text between the first opening tag and the first closing tag of that name. In
// "<UF>SP</UF>" the text starts at 4 and the closing tag at 6, giving "SP". The opening tag must
// match exactly, so one with attributes is not found. Entities are not decoded; callers do that
// where needed.
QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString open = u'<' + sTag + u'>';
    const QString close = QStringLiteral("</") + sTag + u'>';
    const qsizetype a = sXML.indexOf(open);
    const qsizetype b = sXML.indexOf(close);
    if (a < 0 || b < 0)
        return {};
    const qsizetype start = a + open.size();
    // Equal positions mean an empty element, and a closing tag placed before the text also gives
    // an empty string. Callers cannot tell either from a missing tag.
    return b >= start ? sXML.mid(start, b - start) : QString();
}

// Clears the previous answer so that a second query in the same dialog does not mix with it. The
// -1 stands until a query sets another code.
void TF_SEFAZ::Inicializa(double CodigoEmpresa)
{
    _CodigoEmpresa = CodigoEmpresa;
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::progresso(const QString& texto)
{
    LProgresso->setText(texto);
    LProgresso->repaint();
    // The query blocks the interface thread, so pending events are handled here to refresh the
    // screen. User input is left in the queue; otherwise a second click on the button could start
    // a query inside the running one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Finds a city name from the municipality code in the reply, for replies that give no usable name.
// Returns an empty string when the code is not a number or no row matches both code and state.
QString TF_SEFAZ::cidadePorCodigo(const QString& reply, const QString& uf) const
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM TAVRO_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :cmun AND UF = :uf"));
    bool numero = false;
    const qlonglong cmun = GetValueTag(QStringLiteral("cMun"), reply).trimmed().toLongLong(&numero);
    // Leaves before the query is opened, as a missing or non-numeric tag gives nothing to search
    // for.
    if (!numero)
        return {};
    q.ParamByName(QStringLiteral("cmun")).SetAsFloat(double(cmun));
    q.ParamByName(QStringLiteral("uf")).SetAsString(uf);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

namespace {

// The address fields of a registration block, by the rules of the whole reply's parse.
void enderecoDe(const QString& bloco, TXMLCadastro& c, const std::function<QString(const QString&, const QString&)>& cidade)
{
    const QString lgr = DecodificaEntidadesHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xLgr"), bloco));
    const QString cpl = DecodificaEntidadesHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xCpl"), bloco));
    // Street "RUA A" with complement "SALA 2" gives "RUA A, SALA 2"; without a complement the
    // street stands alone.
    c.Endereco = cpl.isEmpty() ? lgr : lgr + QStringLiteral(", ") + cpl;
    c.Numero = TF_SEFAZ::GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = DecodificaEntidadesHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xBairro"), bloco));
    c.Cidade = bloco.contains(QStringLiteral("<xMun>"))
                   ? DecodificaEntidadesHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xMun"), bloco))
                   : QString();
    // A city of "-" counts as no name. The lookup by code also needs the state, so callers must
    // fill c.UF before calling this function.
    if ((c.Cidade.isEmpty() || c.Cidade == u"-") && bloco.contains(QStringLiteral("<cMun>")))
        c.Cidade = cidade(bloco, c.UF);
    // Reduced by SomenteNumeros; ConsultaCNPJ puts the dash in afterwards with comTraco.
    c.CEP = SomenteNumeros(TF_SEFAZ::GetValueTag(QStringLiteral("CEP"), bloco));
}

}  // namespace

// Fills cadastro from the cache or the service. Failures come back as an empty SituacaoRetorno
// with the reason in MotivoRetorno; among standard exceptions, a lost database connection is the
// one passed on to the caller. It writes to the given object and leaves the form's XMLCadastro
// alone.
void TF_SEFAZ::BuscaXMLCadastro(const QString& documento, const QString& uf, TXMLCadastro& cadastro)
{
    Parametros p;
    // Declared outside the try block so that the catch block can still hide the credentials in an
    // error text.
    QStringList segredos;
    try {
        if (!lerParametros(p)) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
            return;
        }
        segredos << soap::CredentialSecrets(p.usuario, p.senha);
        const QString host = p.host.trimmed();
        // A host that does not begin with "http", in any letter case, gets the plain http scheme
        // in front; one that already carries a scheme, https included, is kept.
        const QString base =
            (host.left(4).compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0 ? QStringLiteral("http://") + host : host) +
            u':' + p.porta.trimmed();

        TQuery cache;
        cache.SetDatabaseName(QStringLiteral("Data_Base"));
        cache.SQL().SetText(
            QStringLiteral("select xml from TAVRO.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and "
                           "data >= (clock_timestamp() - interval '1 day')"));
        cache.ParamByName(QStringLiteral("pCNPJ")).SetAsString(documento);
        cache.ParamByName(QStringLiteral("pUF")).SetAsString(uf);
        cache.Open();
        QString xml = cache.IsEmpty() ? QString() : cache.Fields(0)->AsString();
        cache.Close();
        // A stored text without cStat is no usable answer, so it is dropped and the service is
        // asked. An empty cache result takes the same path.
        if (GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
            xml.clear();

        if (!xml.isEmpty())
            cadastro.XML = xml;
        else {
            QUrl url(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"));
            QUrlQuery query;
            auto item = [&](const char* k, const QString& v) {
                // Values are percent-encoded before they enter the query: "A&B" goes in as
                // "A%26B", so its ampersand cannot start another item.
                query.addQueryItem(QString::fromLatin1(k), QString::fromLatin1(QUrl::toPercentEncoding(v)));
            };
            item("grupo", p.grupo);
            item("cnpj", p.cnpj);
            item("CNPJConsCad", documento);
            item("UF", uf);
            url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
            soap::HttpRequest req;
            req.url = url;
            req.headers = {{"encode", "true"}, {"cnpj", p.cnpj.toUtf8()}, {"grupo", p.grupo.toUtf8()}};
            req.user = p.usuario;
            req.password = p.senha;
            soap::HttpOptions opt = soap::HttpOptions::FromSettings();
            opt.receiveTimeoutMs = ReadTimeoutMs;
            const soap::HttpReply reply = soap::HttpSend(req, opt, QStringLiteral("conscad"), segredos);
            // Checked before the body is used, so an error page is neither parsed nor cached; the
            // catch block below turns the exception into MotivoRetorno.
            if (reply.status != 200)
                throw soap::ESoapHttpError(soap::CallFailure(QStringLiteral("conscad"), soap::HostOf(url),
                                                             QStringLiteral("resposta HTTP %1").arg(reply.status), segredos),
                                           reply.status);
            cadastro.XML = QString::fromUtf8(reply.body);
            // Replies over 4000 characters are still used but not stored, so they are fetched
            // again next time. The cStat test matches the one made when reading, which would
            // reject such an entry anyway.
            if (cadastro.XML.size() <= 4000 && !GetValueTag(QStringLiteral("cStat"), cadastro.XML).isEmpty()) {
                TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
                db->RunInSavepoint([&] {
                    TParams params;
                    params.CreateParam(ftString, QStringLiteral("pCNPJ"), ptInput).SetAsString(documento);
                    params.CreateParam(ftString, QStringLiteral("pUF"), ptInput).SetAsString(uf);
                    // Clears old entries for all documents. The limit falls on a midnight: at
                    // 15:00 on the 10th it is 00:00 on the 8th. Rows younger than that but over a
                    // day old remain, and the read above ignores them.
                    db->Execute(
                        QStringLiteral("delete from TAVRO.CACHE_CADASTRO where data <= date_trunc('day', "
                                       "clock_timestamp() - interval '2 days')"));
                    // Removes the previous entry for this document and state first, so the insert
                    // below replaces it instead of adding a second one.
                    db->Execute(QStringLiteral("delete from TAVRO.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF"), &params);
                    // Added after the delete, whose statement has two parameters and no :pXML.
                    params.CreateParam(ftString, QStringLiteral("pXML"), ptInput).SetAsString(cadastro.XML);
                    db->Execute(QStringLiteral("insert into TAVRO.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML)"),
                                &params);
                });
            }
        }

        const QString& r = cadastro.XML;
        // An error can arrive as text in a reply with status 200, so it is caught before any tag
        // is read.
        if (r.contains(QStringLiteral("EXCEPTION")) || r.contains(QStringLiteral("EspdManNFeException"))) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            QString m = r;
            // The longer marker has to go first: the removal ignores case, so taking out
            // "EXCEPTION" first would leave "EspdManNFe" in the message.
            for (const char* s : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                m.remove(QString::fromLatin1(s), Qt::CaseInsensitive);
            cadastro.MotivoRetorno = soap::Redact(m, segredos);
            return;
        }
        // Registration fields are read inside the first infCad block, so tags of the same name
        // elsewhere in the reply are not picked up. The status and its reason are read from the
        // whole reply.
        const QString infCad = GetValueTag(QStringLiteral("infCad"), r);
        cadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), infCad);
        cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), r);
        cadastro.MotivoRetorno = soap::Redact(GetValueTag(QStringLiteral("xMotivo"), r), segredos);
        cadastro.Nome = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xNome"), infCad));
        cadastro.Fantasia = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xFant"), infCad));
        cadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), infCad);
        cadastro.IE = GetValueTag(QStringLiteral("IE"), infCad);
        cadastro.UF = GetValueTag(QStringLiteral("UF"), infCad);
        cadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), infCad);
        cadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), infCad);
        enderecoDe(infCad, cadastro, [this](const QString& b, const QString& u) { return cidadePorCodigo(b, u); });
    } catch (const std::exception& e) {
        // With the status empty, ConsultaCNPJ matches neither of its two codes and returns -1.
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        if (ConexaoPerdida(e))
            throw;  // the cache's or the cities' connection, not the service's answer
        // The client's own errors already hide the call's secrets in what came from outside and keep
        // their own words whole; any other text is hidden here.
        if (const auto* soapError = dynamic_cast<const soap::ESoapError*>(&e)) {
            cadastro.MotivoRetorno = soapError->Message();
        } else {
            const auto* ex = dynamic_cast<const Exception*>(&e);
            cadastro.MotivoRetorno = soap::Redact(ex ? ex->Message() : QString::fromUtf8(e.what()), segredos);
        }
    }
}

// Runs one query and returns 0 when the registration's cSit is "1", 1 when it has another value,
// and -1 when no registration was obtained. XMLCadastro then holds the data, and the labels in
// Panel1 are updated from it.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    // Parsed into a separate object, so on a failed query XMLCadastro receives the text, status
    // and reason but no registration data.
    TXMLCadastro local;
    try {
        progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
        BuscaXMLCadastro(CNPJ, UF, local);
        XMLCadastro.XML = local.XML;
        XMLCadastro.SituacaoRetorno = local.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = local.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") + XMLCadastro.MotivoRetorno);
    } catch (const std::exception& e) {
        XMLCadastro.SituacaoRetorno.clear();
        if (ConexaoPerdida(e))
            throw;
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    auto legendas = [this] {
        L_nome->setText(XMLCadastro.Nome);
        R_endereco1->setText(XMLCadastro.Endereco + u' ' + XMLCadastro.Numero + u' ' + XMLCadastro.Bairro + u' ' +
                             XMLCadastro.Cidade + u'-' + XMLCadastro.UF);
        L_cep->setText(XMLCadastro.CEP);
    };
    // For this status the first block, already parsed by BuscaXMLCadastro, is taken whole.
    if (XMLCadastro.SituacaoRetorno == u"111") {
        const QString xml = XMLCadastro.XML, st = XMLCadastro.SituacaoRetorno, mot = XMLCadastro.MotivoRetorno;
        XMLCadastro = local;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = st;
        XMLCadastro.MotivoRetorno = mot;
        XMLCadastro.CEP = comTraco(XMLCadastro.CEP);
        legendas();
        return XMLCadastro.SituacaoCadastro == u"1" ? 0 : 1;
    }
    // For this status the reply may hold several infCad blocks, so they are walked here one by
    // one; BuscaXMLCadastro parsed the first alone.
    if (XMLCadastro.SituacaoRetorno == u"112") {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("select tavro.so_numero(c.inscricao_estadual) inscricao_estadual\n"
                           "  from tavro_fin.cliente c\n"
                           "where tavro.so_numero(c.cgc) = tavro.so_numero(:CNPJ)"));
        // Both sides of the comparison go through tavro.so_numero, so punctuation in the stored or
        // given document does not prevent a match.
        q.ParamByName(QStringLiteral("CNPJ")).SetAsString(CNPJ);
        q.Open();
        const QString ieCliente = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
        q.Close();
        int resultado = -1;  // no block at all
        const QString& xml = XMLCadastro.XML;
        qsizetype pos = 0;
        for (;;) {
            const qsizetype a = xml.indexOf(QStringLiteral("<infCad>"), pos);
            if (a < 0)
                break;
            const qsizetype b = xml.indexOf(QStringLiteral("</infCad>"), a);
            if (b < 0)
                break;
            // The 9 is the length of "</infCad>". With a block opening at 100 and its closing tag
            // at 300, 209 characters are taken and the search goes on from 309.
            const QString bloco = xml.mid(a, b - a + 9);
            pos = b + 9;
            XMLCadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
            XMLCadastro.Nome = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xNome"), bloco));
            XMLCadastro.Fantasia = DecodificaEntidadesHtml(GetValueTag(QStringLiteral("xFant"), bloco));
            XMLCadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
            XMLCadastro.IE = GetValueTag(QStringLiteral("IE"), bloco);
            XMLCadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
            XMLCadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
            XMLCadastro.UF = GetValueTag(QStringLiteral("UF"), bloco);
            if (bloco.contains(QStringLiteral("<ender>"))) {
                enderecoDe(bloco, XMLCadastro, [this](const QString& bl, const QString& u) { return cidadePorCodigo(bl, u); });
                XMLCadastro.CEP = comTraco(XMLCadastro.CEP);
                legendas();
            } else
                L_nome->setText(XMLCadastro.Nome);
            resultado = XMLCadastro.SituacaoCadastro == u"1" ? 0 : 1;
            // Stops at the customer's own state registration or at the first block with cSit "1",
            // whichever comes first. With values 0, 1, 1 and no match on the customer, the second
            // block is kept and the result is 0. If nothing stops the walk, the last block read
            // stays in XMLCadastro.
            if ((!ieCliente.isEmpty() && XMLCadastro.IE == ieCliente) || XMLCadastro.SituacaoCadastro == u"1")
                break;
        }
        return resultado;
    }
    return -1;
}

// Entry point for callers: blocks until the dialog closes and returns the code of the last query,
// or -1 if none was made. The document is set before ShowModal because FormShow displays it.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ)
{
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::cxButton1Click(QObject*)
{
    // ConsultaCNPJ resets _Resultado through Inicializa, and the assignment then stores the new
    // code.
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    // Without a CEP there is nothing to search, so the code from ConsultaCNPJ stands. A result of
    // -1 also ends here, since no CEP was copied in that case.
    if (_Resultado < 2 && !XMLCadastro.CEP.isEmpty()) {
        progresso(QStringLiteral("Validando CEP..."));
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
        case -1:
            progresso(QStringLiteral("CEP não encontrado!"));
            R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
            R_endereco2->setEnabled(false);
            // Code 3 still opens the panel below, but with the second address disabled, so the
            // registration's own address can be confirmed.
            _Resultado = 3;
            break;
        case 0: {
            progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
            const TDadosCEP& d = _F_CEP->Dados;
            // Needed because an earlier query in the same dialog may have disabled this choice.
            R_endereco2->setEnabled(true);
            R_endereco2->setText(d.Endereco + u' ' + d.Bairro + u' ' + d.Municipio + u'-' + d.UF);
            _Resultado = 0;
            break;
        }
        case 9:
            progresso(
                QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
                               "tente consultar novamente."));
            _Resultado = 9;
            break;
        default: break;
        }
    }
    // These codes leave an address to confirm, so the form goes back to the height saved in
    // FormCreate and the panel is shown.
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        Panel1->setVisible(true);
        b_confirmar->setEnabled(true);
    }
    if (_Resultado == 2 || _Resultado == 9 || _Resultado == -1) {
        if (MessageDlg(QStringLiteral("Deseja efetuar nova consulta?"), MsgKind::Confirmation, kYesNo) == mrYes) {
            cmbUF->setFocus();
            // Leaves the handler before SetModalResult, so the dialog stays open for another try
            // with the focus on the state list.
            Abort();
        }
        SetModalResult(mrCancel);
    }
}

void TF_SEFAZ::b_confirmarClick(QObject*)
{
    // If the first address is selected, XMLCadastro already holds it and nothing is copied.
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        // The number belongs to the address being replaced, so it must not stay beside the new
        // street. The CEP is kept because the new address was found with it.
        XMLCadastro.Numero.clear();
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
    }
    SetModalResult(mrOk);
}
