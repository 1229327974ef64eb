#include "frm_data.h"

#include "download_site.h"

namespace update {

void frmData::GetRUNTIMME(const state::ProgramState& state) {
  const std::string site = updates::DownloadSite();
  if (site.empty() || state.ProgramWriteFolder.empty()) {
    return;
  }
  url1 = updates::RuntimeInstallerAddress(site);
  url2 = state.ProgramWriteFolder + "/" + updates::kRuntimeInstallerName;
  // The signature first, so that it is usually there by the time the installer is.
  dwnLoader.BeginDownload(url1 + updates::kSignatureSuffix, url2 + updates::kSignatureSuffix,
                          updates::kTransferLimits.signature);
  dwnLoader.BeginDownload(url1, url2, updates::kTransferLimits.runtimeInstaller);
}

}  // namespace update
