#pragma once
// Binding of the maker's postal-code service: the interface ISDMCep (rpc, SOAP-encoded) and its types
// CepStruct / CepStructArray as tables (platform/soap/tabelas.h), their registration and the proxy
// factory.
// Settings: TAVRO_CEP_HOST or [cep] host (scheme, host and port of the service), read per call.

#include "platform/soap/rio.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace tavro::services {

// A CepStruct: members cod_munic, cep, endereco, uf, nome_munic, bairro (texts), read by name
// (GetString(u"cep")).
using CepStruct = soap::TRemotable;
using CepStructArray = std::vector<std::unique_ptr<CepStruct>>;

const soap::ContratoInfo& CepStructInfo();
const soap::ArranjoInfo& CepStructArrayInfo();
const soap::InterfaceInfo& ISDMCepDecl();

class ISDMCep {
public:
    virtual ~ISDMCep() = default;
    virtual QVariant AS_ApplyUpdates(const QString& ProviderName, const QVariant& Delta, int MaxErrors, QVariant& OwnerData,
                                     int& ErrorCount) = 0;
    virtual QVariant AS_GetRecords(const QString& ProviderName, int Count, int Options, const QString& CommandText,
                                   QVariant& Params, QVariant& OwnerData, int& RecsOut) = 0;
    virtual QVariant AS_DataRequest(const QString& ProviderName, const QVariant& Data) = 0;
    virtual QVariant AS_GetProviderNames() = 0;
    virtual QVariant AS_GetParams(const QString& ProviderName, QVariant& OwnerData) = 0;
    virtual QVariant AS_RowRequest(const QString& ProviderName, const QVariant& Row, int RequestType, QVariant& OwnerData) = 0;
    virtual void AS_Execute(const QString& ProviderName, const QString& CommandText, QVariant& Params, QVariant& OwnerData) = 0;
    virtual CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                            const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) = 0;
};

// The configured service host ("" when unset).
QString CepServiceHost();

// A proxy: with an empty address the configured endpoint (or, with UseWSDL, the description with
// service "ISDMCepservice" and port "ISDMCepPort"). A given HTTPRIO is used and stays the caller's.
// Raises an error when no address is configured.
std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL = false, const QString& Addr = {}, soap::THTTPRIO* HTTPRIO = nullptr);

// The unit initialization: registers the interface and the two types once; never undone. It runs at
// library load (the binding registers itself).
void InitializeWS_CEP();

}  // namespace tavro::services
