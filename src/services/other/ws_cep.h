#pragma once
// Binding of the maker's postal-code service: the interface ISDMCep (rpc, SOAP-encoded), its types
// CepStruct / CepStructArray, their registration and the proxy factory.
// Settings: TAVRO_CEP_HOST or [cep] host (scheme, host and port of the service), read per call.

#include "platform/soap/rio.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace tavro::services {

class CepStruct : public soap::TRemotable {
public:
    explicit CepStruct(const soap::TypeInfo& t) : TRemotable(t) {}
    enum { Icod_munic, Icep, Iendereco, Iuf, Inome_munic, Ibairro };
    QString cod_munic() const { return GetString(Icod_munic); }
    void set_cod_munic(const QString& v) { SetString(Icod_munic, v); }
    QString cep() const { return GetString(Icep); }
    void set_cep(const QString& v) { SetString(Icep, v); }
    QString endereco() const { return GetString(Iendereco); }
    void set_endereco(const QString& v) { SetString(Iendereco, v); }
    QString uf() const { return GetString(Iuf); }
    void set_uf(const QString& v) { SetString(Iuf, v); }
    QString nome_munic() const { return GetString(Inome_munic); }
    void set_nome_munic(const QString& v) { SetString(Inome_munic, v); }
    QString bairro() const { return GetString(Ibairro); }
    void set_bairro(const QString& v) { SetString(Ibairro, v); }
};

using CepStructArray = std::vector<std::unique_ptr<CepStruct>>;

const soap::TypeInfo& CepStructInfo();
const soap::ArrayInfo& CepStructArrayInfo();
const soap::InterfaceDecl& ISDMCepDecl();

class ISDMCep {
public:
    virtual ~ISDMCep() = default;
    virtual QVariant AS_ApplyUpdates(const QString& ProviderName, const QVariant& Delta, int MaxErrors,
                                     QVariant& OwnerData, int& ErrorCount) = 0;
    virtual QVariant AS_GetRecords(const QString& ProviderName, int Count, int Options, const QString& CommandText,
                                   QVariant& Params, QVariant& OwnerData, int& RecsOut) = 0;
    virtual QVariant AS_DataRequest(const QString& ProviderName, const QVariant& Data) = 0;
    virtual QVariant AS_GetProviderNames() = 0;
    virtual QVariant AS_GetParams(const QString& ProviderName, QVariant& OwnerData) = 0;
    virtual QVariant AS_RowRequest(const QString& ProviderName, const QVariant& Row, int RequestType,
                                   QVariant& OwnerData) = 0;
    virtual void AS_Execute(const QString& ProviderName, const QString& CommandText, QVariant& Params,
                            QVariant& OwnerData) = 0;
    virtual CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                            const QString& nome_munic, const QString& uf, int limit,
                                            const QString& pInfo) = 0;
};

// The configured service host ("" when unset).
QString CepServiceHost();

// A proxy: with an empty address the configured endpoint (or, with UseWSDL, the description with
// service "ISDMCepservice" and port "ISDMCepPort"). A given HTTPRIO is used and stays the caller's.
// Raises an error when no address is configured.
std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL = false, const QString& Addr = {}, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization: registers the interface and the two types once; never undone.
void InitializeWS_CEP();

}  // namespace tavro::services
